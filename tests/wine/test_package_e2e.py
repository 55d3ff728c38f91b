"""The Windows package end to end under Wine.

The zip is unpacked into a folder whose name holds a blank and Chinese characters; the
program starts from there with a MIDI log, is played with a PC key and heard in the null
sink; lumeko-vrk.exe reads a shipped song as the Linux build does.

Runs under scripts/with-test-env (Xvfb and a PulseAudio null sink). ctest passes the zip
(LUMEKO_PACKAGE), the Wine launcher (LUMEKO_RUN_WINE), a folder for the screenshots
(LUMEKO_ARTIFACTS) and, when there is a Linux build, its lumeko-vrk (LUMEKO_LINUX_VRK).
"""

import array
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from lumeko_e2e import (DEVICE_MENU, HELP_MENU, RATE, SINK_MONITOR,  # noqa: E402
                        START_PROGRAM, focus_window, note_off, note_on, open_display,
                        open_menu, preset_messages, send_delete_window, start_up_messages,
                        wait_for_visible_window, wait_until, xdotool)

PACKAGE = os.environ.get("LUMEKO_PACKAGE", "")
RUN_WINE = os.environ.get("LUMEKO_RUN_WINE", "")
ARTIFACTS = os.environ.get("LUMEKO_ARTIFACTS") or tempfile.gettempdir()
LINUX_VRK = os.environ.get("LUMEKO_LINUX_VRK", "")
TITLE = "Lumeko 8.30"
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
