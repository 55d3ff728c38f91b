"""The Windows package end to end under Wine.

The zip is unpacked into a folder whose name holds a blank and Chinese characters; the
program starts from there with a MIDI log, is played with a PC key and heard in the null
sink; lumeko-vrk.exe reads a shipped song as the Linux build does and writes Chinese file names
readably; without a SoundFont the program names it and why.

Runs under scripts/with-test-env (Xvfb and a PulseAudio null sink). ctest passes the zip
(LUMEKO_PACKAGE), the Wine launcher (LUMEKO_RUN_WINE), a folder for the screenshots
(LUMEKO_ARTIFACTS) and, when there is a Linux build, its lumeko-vrk (LUMEKO_LINUX_VRK).
"""

import array
import os
import pty
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import tkinter
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from lumeko_e2e import (DEVICE_MENU, HELP_MENU, RATE, SINK_MONITOR,  # noqa: E402
                        START_PROGRAM, dismiss_box, find_visible_window, focus_window,
                        note_off, note_on, open_display, open_menu, preset_messages,
                        send_delete_window, start_up_messages, wait_for_visible_window,
                        wait_until, xdotool)

PACKAGE = os.environ.get("LUMEKO_PACKAGE", "")
RUN_WINE = os.environ.get("LUMEKO_RUN_WINE", "")
ARTIFACTS = os.environ.get("LUMEKO_ARTIFACTS") or tempfile.gettempdir()
LINUX_VRK = os.environ.get("LUMEKO_LINUX_VRK", "")
TITLE = "Lumeko 8.30"
ERROR_TITLE = "Corvane - Error"
MAJOR_7TH_ON_Q = (36, 40, 43, 47)


def windows_path(path):
    """The path as the Windows program sees it: Wine maps the Unix root to drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class TimedSinkRecorder:
    """Records the null sink's monitor (16-bit stereo) and notes when each piece arrived, so
    that a sound's onset can be placed on the monotonic clock."""

    def __init__(self):
        # A short latency: the default one distorts short recordings.
        self.process = subprocess.Popen(
            ["parec", "-d", SINK_MONITOR, "--format=s16le", f"--rate={RATE}", "--channels=2",
             "--raw", "--latency-msec=20"], stdout=subprocess.PIPE)
        self.pieces = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            data = self.process.stdout.read1(4096)
            if not data:
                return
            self.pieces.append((time.monotonic(), data))

    def started(self):
        return bool(self.pieces)

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.reader.join()
        self.process.stdout.close()

    def onset(self, threshold=1000):
        """The monotonic time of the first sample above the threshold, or None."""
        data = b"".join(piece for _, piece in self.pieces)
        samples = array.array("h")
        samples.frombytes(data[: len(data) // 4 * 4])
        first = next((i for i, s in enumerate(samples) if abs(s) > threshold), None)
        if first is None:
            return None
        byte = first * 2
        received = 0
        for arrival, piece in self.pieces:
            received += len(piece)
            if received > byte:
                frames_after = (received - byte) // 4
                return arrival - frames_after / RATE
        return None

    def peak(self):
        data = b"".join(piece for _, piece in self.pieces)
        samples = array.array("h")
        samples.frombytes(data[: len(data) // 2 * 2])
        return max((abs(s) for s in samples), default=0)


def box_text(box):
    """The text of a message box of the program: Qt's boxes on Windows copy their title,
    text and buttons with Ctrl+C, and Wine hands the clipboard on to X."""
    focus_window(box)
    xdotool("key", "--window", box, "ctrl+c")
    time.sleep(0.5)
    root = tkinter.Tk()
    root.withdraw()
    try:
        return root.clipboard_get()
    finally:
        root.destroy()


def window_pixels(window):
    """The window's pixels as (width, height, RGB bytes)."""
    ppm = subprocess.run(["import", "-window", str(window), "ppm:-"], capture_output=True,
                         check=True).stdout
    # P6 <width> <height> <maxval> then the raw pixels.
    fields = ppm.split(maxsplit=4)
    return int(fields[1]), int(fields[2]), fields[4]


def count_colour(pixels, rgb):
    target = bytes(rgb)
    return sum(1 for i in range(0, len(pixels) - 2, 3) if pixels[i:i + 3] == target)


@unittest.skipUnless(PACKAGE and RUN_WINE, "LUMEKO_PACKAGE and LUMEKO_RUN_WINE are not set")
class WindowsPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="lumeko-wine-")
        folder = os.path.join(cls.root, "电子 琴")
        with zipfile.ZipFile(PACKAGE) as package:
            package.extractall(folder)
        (top,) = os.listdir(folder)
        cls.program_dir = os.path.join(folder, top)

    @classmethod
    def tearDownClass(cls):
        subprocess.run([RUN_WINE, "--stop"], check=False)
        shutil.rmtree(cls.root, ignore_errors=True)

    def setUp(self):
        self.enterContext(open_display())
        self.processes = []

    def tearDown(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.communicate()

    def wine(self, program, *args, **kwargs):
        process = subprocess.Popen([RUN_WINE, os.path.join(self.program_dir, program), *args],
                                   cwd=self.program_dir, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True, **kwargs)
        self.processes.append(process)
        return process

    def messages(self, log):
        try:
            with open(log, encoding="ascii") as lines:
                return [int(line.split()[1], 16) for line in lines if len(line.split()) == 2]
        except FileNotFoundError:
            return []

    def test_the_package_holds_what_the_program_needs(self):
        names = set(os.listdir(self.program_dir))
        for name in ("lumeko.exe", "lumeko-vrk.exe", "Qt6Core.dll", "Qt6Gui.dll",
                     "Qt6Widgets.dll", "libfluidsynth-3.dll", "libstdc++-6.dll",
                     "libwinpthread-1.dll", "Lumeko说明.txt", "Lumeko-ReadMe.txt", "录制",
                     "soundfonts", "platforms", "styles", "translations"):
            self.assertIn(name, names)
        for name in ("Lumeko说明.txt", "Lumeko-ReadMe.txt"):
            with open(os.path.join(self.program_dir, name), "rb") as readme:
                text = readme.read()
            self.assertTrue(text.startswith(b"\xef\xbb\xbf"), f"{name}: no byte-order mark")
            self.assertEqual(text.count(b"\n"), text.count(b"\r\n"), f"{name}: not CR LF")
        self.assertTrue(os.listdir(os.path.join(self.program_dir, "录制")))
        self.assertIn("TimGM6mb.sf2", os.listdir(os.path.join(self.program_dir, "soundfonts")))

    def test_the_window_opens_resets_the_synthesizer_and_a_key_sounds_its_chord(self):
        log = os.path.join(os.path.dirname(self.program_dir), "midi log.txt")
        program = self.wine("lumeko.exe", "--midi-log", windows_path(log))
        # The first start in a fresh Wine prefix takes a while.
        window = wait_for_visible_window(TITLE, timeout=90)
        if not window:
            program.kill()
            _, err = program.communicate()
            self.fail(f"no window \"{TITLE}\"; exit status {program.returncode}:\n{err}")

        expected = start_up_messages()
        self.assertTrue(wait_until(lambda: len(self.messages(log)) >= len(expected), 20))
        self.assertEqual(self.messages(log)[: len(expected)], expected)

        def painted():
            width, height, pixels = window_pixels(window)
            return (count_colour(pixels, (0, 0, 0)) > width * height // 20 and
                    count_colour(pixels, (255, 255, 255)) > width * height // 20)
        self.assertTrue(wait_until(painted, 20, 0.5), "the keyboard was not drawn")
        subprocess.run(["import", "-window", "root", os.path.join(ARTIFACTS, "wine-window.png")],
                       check=False)

        recorder = TimedSinkRecorder()
        try:
            self.assertTrue(wait_until(recorder.started, 5), "the null sink was not recorded")
            time.sleep(0.3)
            focus_window(window)
            time.sleep(0.3)
            pressed = time.monotonic()
            xdotool("keydown", "q")
            time.sleep(0.6)
            xdotool("keyup", "q")
            time.sleep(0.4)
        finally:
            recorder.stop()
        played = self.messages(log)[len(expected):]
        self.assertEqual(played, [note_on(0, n) for n in MAJOR_7TH_ON_Q] +
                         [note_off(0, n) for n in MAJOR_7TH_ON_Q])
        self.assertGreater(recorder.peak(), 1000, "the chord was not heard in the null sink")
        onset = recorder.onset()
        self.assertIsNotNone(onset)
        print(f"key to sound under Wine: {(onset - pressed) * 1000:.0f} ms", file=sys.stderr)

        # The MIDI设备 menu, for the screenshot: the built-in synthesizer alone under the
        # mapper when the system has no MIDI ports (the device list itself is checked by
        # wine_midi_devices_test). Choosing it resets it again.
        open_menu(DEVICE_MENU, settle=1.5)
        subprocess.run(["import", "-window", "root",
                        os.path.join(ARTIFACTS, "wine-device-menu.png")], check=False)
        before = len(self.messages(log))
        xdotool("key", "Down")
        time.sleep(0.2)
        xdotool("key", "Return")
        # Channel 0 keeps the instrument it plays now.
        presets = preset_messages(START_PROGRAM)
        self.assertTrue(wait_until(lambda: len(self.messages(log)) >= before + len(presets), 10))
        self.assertEqual(self.messages(log)[before:before + len(presets)], presets)

        send_delete_window(int(window))
        _, err = program.communicate(timeout=20)
        self.assertEqual(program.returncode, 0, err)

    def test_the_read_me_opens_in_notepad_from_the_chinese_folder(self):
        program = self.wine("lumeko.exe")
        window = wait_for_visible_window(TITLE, timeout=90)
        self.assertTrue(window, "no main window")
        focus_window(window)
        time.sleep(0.5)
        # The first item of 帮助(&H) is 功能介绍(&N).
        open_menu(HELP_MENU, settle=1.0, pause=0.3)
        xdotool("key", "Return")
        # Notepad names the file it opened in its title; a path it could not open would
        # leave it untitled behind an error box.
        editor = wait_until(lambda: xdotool("search", "--onlyvisible", "--name",
                                            "Lumeko说明").split(), 30, 0.3)
        self.assertTrue(editor, "Notepad did not open the read-me")
        subprocess.run(["import", "-window", "root", os.path.join(ARTIFACTS, "wine-read-me.png")],
                       check=False)
        send_delete_window(int(editor[0]))
        send_delete_window(int(window))
        _, err = program.communicate(timeout=20)
        self.assertEqual(program.returncode, 0, err)

    def test_without_a_soundfont_the_message_names_it_and_why(self):
        # Wine has no MIDI output port to play instead: the start ends after the message.
        fonts = os.path.join(self.program_dir, "soundfonts")
        shipped = os.path.join(fonts, "TimGM6mb.sf2")
        kept = os.path.join(self.root, "TimGM6mb.sf2")

        def broken():
            with open(shipped, "wb") as font:
                font.write(b"RIFF\x04\x00\x00\x00WAVE")

        cases = (
            ("missing", lambda: None, windows_path(fonts),
             "这个文件夹里没有音色库文件（.sf2 或 .sf3）"),
            ("broken", broken, windows_path(shipped), "这不是音色库文件"),
        )
        shutil.move(shipped, kept)
        try:
            for name, prepare, named, reason in cases:
                with self.subTest(name):
                    prepare()
                    program = self.wine("lumeko.exe")
                    box = wait_for_visible_window(ERROR_TITLE, timeout=90)
                    self.assertTrue(box, "no message box")
                    time.sleep(0.5)
                    subprocess.run(["import", "-window", "root",
                                    os.path.join(ARTIFACTS, f"wine-soundfont-{name}.png")],
                                   check=False)
                    self.assertIsNone(find_visible_window(TITLE), "the window opened")
                    self.assertIn(f"无法载入音色库（SoundFont）{named}：{reason}。\n\n程序结束。",
                                  box_text(box))
                    dismiss_box(box, ERROR_TITLE)
                    _, err = program.communicate(timeout=30)
                    self.assertEqual(program.returncode, 1, err)
        finally:
            shutil.move(kept, shipped)

    def test_vrk_writes_chinese_to_a_console_and_as_utf8_when_redirected(self):
        missing = "录制\\没有这首.vrk"
        command = [RUN_WINE, os.path.join(self.program_dir, "lumeko-vrk.exe"), "events", missing]
        expected = f"lumeko-vrk: cannot read {missing}: ".encode()

        redirected = subprocess.run(command, cwd=self.program_dir, capture_output=True,
                                    timeout=60)
        self.assertEqual(redirected.returncode, 1)
        self.assertIn(expected, redirected.stderr)

        # On a terminal Wine gives the program a console (code page 437), which shows the
        # terminal what is written to it as UTF-16, in UTF-8; bytes would pass the code page.
        console, terminal = pty.openpty()
        tool = subprocess.Popen(command, cwd=self.program_dir, stdin=terminal, stdout=terminal,
                                stderr=terminal)
        os.close(terminal)
        shown = b""
        while True:
            try:
                piece = os.read(console, 4096)
            except OSError:  # the terminal's other end has closed
                break
            if not piece:
                break
            shown += piece
        os.close(console)
        self.assertEqual(tool.wait(timeout=60), 1)
        self.assertIn(expected, shown)

    def test_vrk_events_of_a_shipped_song_match_the_linux_build(self):
        if not LINUX_VRK:
            self.skipTest("no Linux lumeko-vrk to compare with (LUMEKO_LINUX_VRK)")
        song = os.path.join("录制", "小星星.vrk")
        tool = self.wine("lumeko-vrk.exe", "events", song)
        out, err = tool.communicate(timeout=60)
        self.assertEqual(tool.returncode, 0, err)
        linux = subprocess.run([LINUX_VRK, "events", os.path.join(self.program_dir, song)],
                               capture_output=True, text=True, check=True).stdout
        self.assertGreater(len(linux.splitlines()), 10)
        self.assertEqual(out.splitlines(), linux.splitlines())


if __name__ == "__main__":
    unittest.main()
