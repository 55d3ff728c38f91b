"""The MIDI device menu of the real program with real ports: a JACK server with its dummy
back end provides an external MIDI port without sound hardware, and jack_midi_dump shows
what arrives there."""

import os
import re
import subprocess
import tempfile
import threading
import time
import unittest

from lumeko_e2e import (ProgramTestCase, control_change, find_visible_window, note_on,
                        program_change, wait_for_visible_window, wait_until, xdotool)

PRESET_PROGRAMS = [0, 16, 24, 34, 48, 50, 52, 61, 80, 0, 85, 89, 91, 97, 101, 102]


def preset_messages(start_program=9):
    """The 16 presets as start-up left them: 新建, then program 9 on channel 0."""
    expected = []
    for channel, program in enumerate(PRESET_PROGRAMS):
        if channel == 0:
            program = start_program
        expected += [program_change(channel, program), control_change(channel, 7, 100),
                     control_change(channel, 10, 64), control_change(channel, 91, 0),
                     control_change(channel, 93, 0), control_change(channel, 1, 0),
                     control_change(channel, 64, 0)]
    return expected


def pack(data):
    """Bytes of one MIDI message as the packed short message the program logs."""
    value = 0
    for i, byte in enumerate(data[:3]):
        value |= byte << (8 * i)
    return value


class JackServer:
    """A JACK server of its own name with the dummy back end, and a MIDI monitor on it."""

    # A few fixed names: a server killed before it could unregister leaves its name taken
    # in JACK's registry of servers (of which there are eight), and only a server of the
    # same name reclaims it.
    NAMES = [f"lumeko_e2e_{i}" for i in range(4)]

    def __init__(self):
        self.monitor = None
        self.received = []
        self.server = None
        errors = []
        for name in self.NAMES:
            self.name = name
            self.env = dict(os.environ, JACK_DEFAULT_SERVER=name)
            with tempfile.TemporaryFile(mode="w+") as log:
                self.server = subprocess.Popen(
                    ["jackd", "--no-realtime", "-n", name, "-d", "dummy", "-r", "44100", "-p",
                     "256"], env=self.env, stdout=log, stderr=subprocess.STDOUT)
                if wait_until(lambda: self.server.poll() is not None or
                              "system:playback_1" in self.ports(), 20) and \
                        self.server.poll() is None:
                    return
                self.stop()
                log.seek(0)
                errors.append(log.read()[-300:])
        raise RuntimeError("no JACK server started:\n" + "\n".join(errors))

    def ports(self):
        return subprocess.run(["jack_lsp"], env=self.env, capture_output=True,
                              text=True).stdout

    def start_monitor(self, client="lumeko_dump"):
        self.monitor = subprocess.Popen(["jack_midi_dump", client], env=self.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True)
        self.reader = threading.Thread(target=self._read, args=(self.monitor.stdout,),
                                       daemon=True)
        self.reader.start()
        if not wait_until(lambda: f"{client}:input" in self.ports(), 10):
            raise RuntimeError("jack_midi_dump did not register its port")

    def _read(self, stream):
        # Lines such as "   64: 90 24 64": the frame, then the bytes in hex.
        for line in stream:
            match = re.match(r"\s*\d+:\s*((?:[0-9a-fA-F]{2}\s*)+)", line)
            if match:
                self.received.append(pack([int(b, 16) for b in match.group(1).split()]))

    def stop_monitor(self):
        if self.monitor:
            self.monitor.terminate()
            self.monitor.wait()
            self.reader.join(timeout=2)
            self.monitor.stdout.close()
            self.monitor = None

    def stop(self):
        self.stop_monitor()
        if self.server is None or self.server.poll() is not None:
            return
        # Given time, the server unregisters its name.
        self.server.terminate()
        try:
            self.server.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()


class DeviceMenu(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.jack = JackServer()
        self.addCleanup(self.jack.stop)
        # The program finds the server by its name too.
        self.saved_server = os.environ.get("JACK_DEFAULT_SERVER")
        os.environ["JACK_DEFAULT_SERVER"] = self.jack.name
        self.addCleanup(self.restore_environment)

    def tearDown(self):
        # The programs close as a user closes them, so that they leave the JACK server
        # before it stops; whatever is left is killed.
        for program in self.programs:
            if program.process.poll() is None and program.window:
                program.close_window()
                try:
                    program.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    pass
        super().tearDown()

    def restore_environment(self):
        if self.saved_server is None:
            os.environ.pop("JACK_DEFAULT_SERVER", None)
        else:
            os.environ["JACK_DEFAULT_SERVER"] = self.saved_server

    def start_program(self):
        program = self.start_showing()
        wait_until(lambda: len(program.packed()) >= 113, 5)
        xdotool("windowfocus", "--sync", program.window)
        return program

    def choose_device(self, program, index):
        """Opens MIDI设备(&D) from the keyboard and chooses item `index`."""
        xdotool("windowfocus", "--sync", program.window)
        # F10 opens 文件(&F), the menu to its left (Alt+D would play key D).
        xdotool("key", "F10")
        time.sleep(0.3)
        xdotool("key", "Right")
        # The pop-up menu takes its time on a busy machine; keys sent before it shows go
        # to the window instead.
        time.sleep(1.0)
        for _ in range(index):
            xdotool("key", "Down")
            time.sleep(0.15)
        xdotool("key", "Return")

    def test_the_presets_and_then_the_notes_arrive_at_the_chosen_jack_port(self):
        self.jack.start_monitor()
        program = self.start_program()
        # Items: 0 the mapper, 1 the built-in synthesizer, 2 the monitor's JACK port.
        self.choose_device(program, 2)
        expected = preset_messages()
        self.assertTrue(wait_until(lambda: len(self.jack.received) >= len(expected), 5),
                        f"received {len(self.jack.received)} messages")
        self.assertEqual(self.jack.received[:len(expected)], expected)

        xdotool("key", "--delay", "200", "q")
        self.assertTrue(wait_until(lambda: len(self.jack.received) >= len(expected) + 8, 5))
        played = self.jack.received[len(expected):len(expected) + 8]
        self.assertEqual(played[:4], [note_on(0, n) for n in (36, 40, 43, 47)])
        self.assertEqual([m & 0xFFFF for m in played[4:]],
                         [(n << 8) | 0x80 for n in (36, 40, 43, 47)])

        # Back to the built-in synthesizer: the JACK port is reset (no note left on), and the
        # presets go to the synthesizer again.
        before = len(program.packed())
        self.choose_device(program, 1)
        self.assertTrue(wait_until(lambda: len(program.packed()) >= before + 112, 5))
        self.assertEqual(program.packed()[before:before + 112], preset_messages())
        sustain_offs = [m for m in self.jack.received if m == control_change(15, 64, 0)]
        self.assertTrue(sustain_offs, "the JACK port was not reset")

    def test_a_port_that_vanished_since_start_shows_the_error_and_leaves_no_port(self):
        self.jack.start_monitor()
        program = self.start_program()
        self.jack.stop_monitor()
        wait_until(lambda: "lumeko_dump:input" not in self.jack.ports(), 5)

        self.choose_device(program, 2)
        box = wait_for_visible_window("Corvane - Error", 10)
        self.assertTrue(box, "no error box appeared")
        xdotool("windowfocus", "--sync", box)
        xdotool("key", "Return")
        self.assertTrue(wait_until(lambda: find_visible_window("Corvane - Error") is None, 5),
                        "the error box stayed")
        time.sleep(0.3)
        self.assertIsNone(program.process.poll(), "the program ended")

        # No port is open: a key plays nothing and raises no error.
        before = len(program.packed())
        xdotool("windowfocus", "--sync", program.window)
        xdotool("key", "--delay", "100", "q")
        time.sleep(0.5)
        self.assertEqual(len(program.packed()), before)
        self.assertIsNone(find_visible_window("Corvane - Error"))


if __name__ == "__main__":
    unittest.main()
