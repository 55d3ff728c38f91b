"""The Windows installer under Wine.

Installs silently into a folder whose name holds Chinese characters and a blank, checks the
files, the Start-menu link and the registry keys (also Lumeko under "Open with" for MIDI
files, beside what other programs registered for them), opens a recording through its association
(`wine start`) and hears the installed program play it (LUMEKO_MIDI_LOG names its MIDI log:
the association's command line carries no options), uninstalls silently and checks that
nothing of the program is left but the user's own recording. Then screenshots the installer's
first page in Simplified Chinese and in English.

Runs under scripts/with-test-env (Xvfb and a PulseAudio null sink), in a Wine prefix of its
own. ctest passes the installer (LUMEKO_INSTALLER), the Wine launcher (LUMEKO_RUN_WINE) and a
folder for the screenshots (LUMEKO_ARTIFACTS).
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from lumeko_e2e import (is_note_on, open_display, send_delete_window,  # noqa: E402
                        wait_for_visible_window, wait_until)

INSTALLER = os.environ.get("LUMEKO_INSTALLER", "")
RUN_WINE = os.environ.get("LUMEKO_RUN_WINE", "")
ARTIFACTS = os.environ.get("LUMEKO_ARTIFACTS") or tempfile.gettempdir()
TITLE = "Lumeko 8.30"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumeko"
PROGRAM_KEYS = (UNINSTALL_KEY, r"HKCU\Software\Classes\Lumeko.Recording",
                r"HKCU\Software\Classes\.vrk", r"HKCU\Software\Classes\Applications\lumeko.exe",
                r"HKCU\Software\Classes\Lumeko.MidiFile", r"HKCU\Software\Classes\.midi")
MIDI_TYPES = (".mid", ".midi", ".kar")
# A short recording, as 保存 writes it: three keys one after another, then a release.
SONG = "琴键倍数:1\r\n0.100 , c    | 0.300 , d    | 0.300 , e    | 0.300 , 抬起 | \r\n\r\n".encode(
    "gbk")


def reg_keys(exported):
    """The keys of a `reg export` text, each with the set of its value lines."""
    keys = {}
    lines = None
    for line in exported.splitlines():
        if line.startswith("[") and line.endswith("]"):
            lines = keys.setdefault(line[1:-1], set())
        elif line and lines is not None:
            lines.add(line)
    return keys


def windows_path(path):
    """The path as a Windows program sees it: Wine maps the Unix root to drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


@unittest.skipUnless(INSTALLER and RUN_WINE, "LUMEKO_INSTALLER and LUMEKO_RUN_WINE are not set")
class WindowsInstaller(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="lumeko-installer-")
        # Wine in C.UTF-8 (run-wine's default) is an English Windows: the Chinese folder name
        # passes through its command line only with a UTF-8 locale, which zh_CN.UTF-8 is not
        # where it is not installed. The Chinese texts are looked at on the first page.
        cls.env = dict(os.environ, LUMEKO_WINEPREFIX=os.path.join(cls.root, "prefix"),
                       WINEPREFIX=os.path.join(cls.root, "prefix"), LC_ALL="C.UTF-8")
        cls.env.pop("LUMEKO_MIDI_LOG", None)
        cls.target = os.path.join(cls.root, "电子 琴", "Lumeko")
        # The first call makes the prefix.
        cls.wine_run("cmd", "/c", "ver")

    @classmethod
    def tearDownClass(cls):
        subprocess.run([RUN_WINE, "--stop"], env=cls.env, check=False)
        shutil.rmtree(cls.root, ignore_errors=True)

    @classmethod
    def wine_run(cls, *args, env=None, timeout=300):
        result = subprocess.run([RUN_WINE, *args], env=env or cls.env, capture_output=True,
                                timeout=timeout)
        # Whatever the command started (the uninstaller runs a copy of itself) ends too.
        subprocess.run(["wineserver", "-w"], env=env or cls.env, timeout=timeout, check=False)
        return result

    def setUp(self):
        self.enterContext(open_display())

    def registry(self, key):
        """The key as `reg export` writes it (text), or None where it does not exist."""
        exported = os.path.join(self.root, "key.reg")
        if os.path.exists(exported):
            os.unlink(exported)
        self.wine_run("reg", "export", key, windows_path(exported), "/y")
        if not os.path.exists(exported):
            return None
        with open(exported, "rb") as file:
            text = file.read().decode("utf-16")
        return text.replace('\\"', '"').replace("\\\\", "\\")

    def start_menu_links(self):
        return glob.glob(os.path.join(self.root, "prefix", "drive_c", "users", "*", "AppData",
                                      "Roaming", "Microsoft", "Windows", "Start Menu",
                                      "Programs", "Lumeko.lnk"))

    def midi_messages(self, log):
        try:
            with open(log, encoding="ascii") as lines:
                return [int(line.split()[1], 16) for line in lines if len(line.split()) == 2]
        except FileNotFoundError:
            return []

    def test_install_open_a_recording_and_uninstall_silently(self):
        # What other programs keep for MIDI files: the uninstaller leaves it.
        self.wine_run("reg", "add", r"HKCU\Software\Classes\.kar", "/ve", "/d", "Other.Karaoke",
                      "/f")
        self.wine_run("reg", "add", r"HKCU\Software\Classes\.mid\OpenWithProgids", "/v",
                      "Other.Midi", "/d", "", "/f")
        # /D= must be the last argument and unquoted: cmd passes the line as it is.
        self.wine_run("cmd", "/c", f"{windows_path(INSTALLER)} /S /D={windows_path(self.target)}")
        for name in ("lumeko.exe", "lumeko-vrk.exe", "uninstall.exe", "Qt6Core.dll",
                     "Lumeko说明.txt", os.path.join("录制", "小星星.vrk"),
                     os.path.join("platforms", "qwindows.dll"),
                     os.path.join("soundfonts", "TimGM6mb.sf2")):
            self.assertTrue(os.path.exists(os.path.join(self.target, name)), name)
        self.assertTrue(self.start_menu_links(), "no Start-menu link")

        program = windows_path(os.path.join(self.target, "lumeko.exe"))
        progid = self.registry(r"HKCU\Software\Classes\Lumeko.Recording")
        self.assertIsNotNone(progid, "no ProgID")
        # registry() has undone reg's escapes: the values' own quotes show as they are.
        self.assertIn(f'@=""{program}",0"', progid)
        self.assertIn('@="Open"', progid)  # 打开 on a Chinese Windows
        self.assertIn(f'@=""{program}" "%1""', progid)
        extension = self.registry(r"HKCU\Software\Classes\.vrk")
        self.assertIn('@="Lumeko.Recording"', extension)
        # "Open with" of MIDI files offers the program, without taking them over.
        midi_progid = self.registry(r"HKCU\Software\Classes\Lumeko.MidiFile")
        self.assertIsNotNone(midi_progid, "no ProgID for MIDI files")
        self.assertIn(f'@=""{program}" "%1""', midi_progid)
        self.assertIn(f'@=""{program}",0"', midi_progid)
        supported = self.registry(r"HKCU\Software\Classes\Applications\lumeko.exe")
        for extension in (".vrk",) + MIDI_TYPES:
            self.assertIn(f'"{extension}"=""', supported)
        classes = "HKEY_CURRENT_USER\\Software\\Classes\\"
        for extension in MIDI_TYPES:
            keys = reg_keys(self.registry(rf"HKCU\Software\Classes\{extension}"))
            self.assertIn('"Lumeko.MidiFile"=""',
                          keys.get(f"{classes}{extension}\\OpenWithProgids", set()), extension)
            self.assertNotIn('@="Lumeko.MidiFile"', keys.get(classes + extension, set()))
        uninstall = self.registry(UNINSTALL_KEY)
        self.assertIsNotNone(uninstall, "not listed in Apps & features")
        for value in ('"DisplayName"="Lumeko"', '"DisplayVersion"="8.3.0"',
                      '"Publisher"="Lumeko developers"', f'"DisplayIcon"=""{program}",0"',
                      '"EstimatedSize"=dword:'):
            self.assertIn(value, uninstall)

        # A recording of the user's, opened as Explorer opens it.
        recordings = os.path.join(self.root, "我的 录音")
        os.mkdir(recordings)
        song = os.path.join(recordings, "短曲.vrk")
        with open(song, "wb") as file:
            file.write(SONG)
        # Windows merges HKCU\Software\Classes into what the shell looks up; Wine's shell
        # reads only the machine's classes, so the per-user keys are copied there as they are.
        for key in ("Lumeko.Recording", ".vrk"):
            exported = self.registry(rf"HKCU\Software\Classes\{key}")
            self.assertIsNotNone(exported, key)
            machine = os.path.join(self.root, "machine.reg")
            self.wine_run("reg", "export", rf"HKCU\Software\Classes\{key}",
                          windows_path(machine), "/y")
            with open(machine, "rb") as file:
                text = file.read().decode("utf-16")
            text = text.replace(r"HKEY_CURRENT_USER\Software\Classes",
                                r"HKEY_LOCAL_MACHINE\Software\Classes")
            with open(machine, "wb") as file:
                file.write(text.encode("utf-16"))
            self.wine_run("reg", "import", windows_path(machine))
        log = os.path.join(self.root, "midi log.txt")
        opened = subprocess.Popen([RUN_WINE, "start", "/unix", song],
                                  env=dict(self.env, LUMEKO_MIDI_LOG=windows_path(log)),
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            window = wait_for_visible_window(TITLE + ".*", timeout=90)
            self.assertTrue(window, "the installed program did not open the recording")
            played = wait_until(lambda: sum(map(is_note_on, self.midi_messages(log))) >= 3 * 4,
                                30, 0.2)
            self.assertTrue(played, f"the recording was not played: {self.midi_messages(log)}")
            subprocess.run(["import", "-window", "root",
                            os.path.join(ARTIFACTS, "wine-installed-program.png")], check=False)
            send_delete_window(int(window))
        finally:
            try:
                opened.communicate(timeout=60)
            except subprocess.TimeoutExpired:
                subprocess.run([RUN_WINE, "--stop"], env=self.env, check=False)
                opened.communicate()
            subprocess.run(["wineserver", "-w"], env=self.env, timeout=60, check=False)

        # A recording the user saved into the songs folder stays.
        own = os.path.join(self.target, "录制", "我的.vrk")
        with open(own, "wb") as file:
            file.write(SONG)
        self.wine_run(windows_path(os.path.join(self.target, "uninstall.exe")), "/S")
        left = [os.path.relpath(os.path.join(folder, name), self.target)
                for folder, _, names in os.walk(self.target) for name in names]
        self.assertEqual(left, [os.path.join("录制", "我的.vrk")])
        self.assertTrue(os.path.exists(song))
        self.assertFalse(self.start_menu_links(), "the Start-menu link stayed")
        for key in PROGRAM_KEYS:
            self.assertIsNone(self.registry(key), key)
        # Of the MIDI types, what other programs keep there.
        self.assertEqual(reg_keys(self.registry(r"HKCU\Software\Classes\.kar")),
                         {classes + ".kar": {'@="Other.Karaoke"'}})
        self.assertEqual(reg_keys(self.registry(r"HKCU\Software\Classes\.mid")),
                         {classes + ".mid": set(),
                          classes + ".mid\\OpenWithProgids": {'"Other.Midi"=""'}})

    def test_the_first_page_in_chinese_and_english(self):
        for language, locale, title in (("zh", "zh_CN.UTF-8", "Lumeko 安装"),
                                        ("en", "en_US.UTF-8", "Lumeko Setup")):
            env = dict(self.env, LC_ALL=locale, LANG=locale)
            setup = subprocess.Popen([RUN_WINE, INSTALLER], env=env, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
            try:
                # Searched by its Latin part: xdotool's search may not match Chinese.
                window = wait_for_visible_window("Lumeko .*", timeout=60)
                time.sleep(1)
                subprocess.run(["import", "-window", "root",
                                os.path.join(ARTIFACTS, f"wine-installer-{language}.png")],
                               check=False)
                self.assertTrue(window, f"no installer window ({locale})")
                name = subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                                      env=dict(os.environ, LC_ALL="C.UTF-8")).stdout
                self.assertEqual(name.decode().strip(), title)
            finally:
                subprocess.run(["wineserver", "-k"], env=self.env, check=False)
                setup.communicate(timeout=60)


if __name__ == "__main__":
    unittest.main()
