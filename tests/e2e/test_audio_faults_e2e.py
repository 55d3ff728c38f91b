"""Faults of the built-in synthesizer's surroundings met by the real program: a broken
SoundFont, a sound server that goes away and comes back, a server that does not answer."""

import os
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import unittest

from lumeko_e2e import (ERROR_TITLE, MAIN_TITLE, SMALL_SOUNDFONT, ProgramTestCase, dismiss_box,
                        find_visible_window, focus_window, peak, wait_until, xdotool)


class SoundServer:
    """A PulseAudio server of this test's own with a null sink "lumeko_null", so that the
    test may kill it and start it again."""

    def __init__(self):
        self.workdir = tempfile.mkdtemp(prefix="lumeko-pulse-")
        self.socket = os.path.join(self.workdir, "native")
        self.address = "unix:" + self.socket
        self.process = None

    def environment(self):
        env = dict(os.environ, HOME=self.workdir, PULSE_SERVER=self.address,
                   XDG_RUNTIME_DIR=os.path.join(self.workdir, "runtime"),
                   PULSE_RUNTIME_PATH=os.path.join(self.workdir, "runtime", "pulse"),
                   PULSE_STATE_PATH=os.path.join(self.workdir, "state"))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        return env

    def start(self):
        env = self.environment()
        self.process = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
             "--disable-shm=yes",
             f"--load=module-native-protocol-unix auth-anonymous=1 socket={self.socket}",
             "--load=module-null-sink sink_name=lumeko_null rate=44100",
             "--load=module-always-sink"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        ready = wait_until(lambda: subprocess.run(["pactl", "info"], env=env,
                                                  capture_output=True).returncode == 0, 10, 0.1)
        if not ready:
            raise RuntimeError("the test's PulseAudio server did not start")
        subprocess.run(["pactl", "set-default-sink", "lumeko_null"], env=env, check=True,
                       capture_output=True)

    def kill(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()

    def remove(self):
        self.kill()
        shutil.rmtree(self.workdir, ignore_errors=True)


class BrokenSoundFont(ProgramTestCase):
    def test_a_given_soundfont_cut_short_ends_the_start_with_a_message_naming_it(self):
        with tempfile.NamedTemporaryFile(suffix=".sf2", delete=False) as cut:
            with open(SMALL_SOUNDFONT, "rb") as real:
                cut.write(real.read(200 * 1024))
        self.addCleanup(os.unlink, cut.name)
        program = self.start_showing("--language", "en", soundfont=cut.name, title=ERROR_TITLE)
        self.assertIsNone(find_visible_window(MAIN_TITLE))
        dismiss_box(program.window, ERROR_TITLE, program)
        code, _, err = program.wait(timeout=5)
        self.assertEqual(code, 1)
        self.assertIn(cut.name, err)
        self.assertIn("cut short", err)


class SoundServerGoesAway(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.server = SoundServer()
        self.addCleanup(self.server.remove)
        self.server.start()
        # The program and the sink's recorder use this server.
        saved = os.environ.get("PULSE_SERVER")
        os.environ["PULSE_SERVER"] = self.server.address
        self.addCleanup(os.environ.__setitem__, "PULSE_SERVER", saved)
        self.program = self.start_ready()

    def press_q(self):
        xdotool("keydown", "q")
        time.sleep(0.3)
        xdotool("keyup", "q")

    def loudness_of_a_press(self):
        recorder = self.start_sink_recorder()
        self.press_q()
        time.sleep(0.3)
        return peak(recorder.stop())

    def test_after_the_server_restarts_a_key_sounds_again_without_a_message(self):
        self.assertGreater(self.loudness_of_a_press(), 1000, "no sound before the restart")
        self.press_q()  # the stream runs while the server dies
        self.server.kill()
        time.sleep(0.3)
        self.server.start()
        time.sleep(0.5)
        self.assertGreater(self.loudness_of_a_press(), 1000, "no sound after the restart")
        self.assertIsNone(find_visible_window(ERROR_TITLE))
        self.assertIsNone(self.program.process.poll())

    def test_a_key_while_the_server_is_gone_says_so_once_and_sounds_once_it_is_back(self):
        self.server.kill()
        time.sleep(1.5)  # the reconnection a second after the loss fails too
        self.assertIsNone(find_visible_window(ERROR_TITLE), "reported before a key was played")
        self.press_q()
        box = wait_until(lambda: find_visible_window(ERROR_TITLE), 5, 0.1)
        self.assertTrue(box, "the silent output was not reported")
        dismiss_box(box, ERROR_TITLE, self.program)
        focus_window(self.program.window)
        self.press_q()
        time.sleep(1.0)
        self.assertIsNone(find_visible_window(ERROR_TITLE), "reported a second time")

        self.server.start()
        time.sleep(0.5)
        self.assertGreater(self.loudness_of_a_press(), 1000, "no sound once the server is back")


class SoundServerDoesNotAnswer(ProgramTestCase):
    def test_the_start_gives_up_waiting_and_falls_back(self):
        workdir = tempfile.mkdtemp(prefix="lumeko-mute-server-")
        self.addCleanup(shutil.rmtree, workdir, ignore_errors=True)
        path = os.path.join(workdir, "native")
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        listener.bind(path)
        listener.listen(8)
        self.addCleanup(listener.close)
        accepted = []  # held open, never answered

        def accept():
            try:
                while True:
                    accepted.append(listener.accept()[0])
            except OSError:
                pass
        threading.Thread(target=accept, daemon=True).start()
        self.addCleanup(lambda: [connection.close() for connection in accepted])
        saved = os.environ.get("PULSE_SERVER")
        os.environ["PULSE_SERVER"] = "unix:" + path
        self.addCleanup(os.environ.__setitem__, "PULSE_SERVER", saved)
        started = time.monotonic()
        # The test machine has no MIDI port to fall back on: the open error, then the end.
        program = self.start_showing(title=ERROR_TITLE)
        self.assertLess(time.monotonic() - started, 10)
        self.assertIsNone(find_visible_window(MAIN_TITLE))
        dismiss_box(program.window, ERROR_TITLE, program)
        code, _, _ = program.wait(timeout=5)
        self.assertEqual(code, 1)


if __name__ == "__main__":
    unittest.main()
