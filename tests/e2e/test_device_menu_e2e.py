"""The MIDI device menu of the real program with real ports: a JACK server with its dummy
back end provides an external MIDI port without sound hardware, and jack_midi_dump shows
what arrives there."""

import time
import unittest

from lumeko_e2e import (DEVICE_MENU, ERROR_TITLE, START_PROGRAM, JackTestCase, focus_window,
                        choose_from_menu, control_change, find_visible_window, note_on,
                        preset_messages, wait_for_visible_window, wait_until, xdotool)


class DeviceMenu(JackTestCase):
    def choose_device(self, program, index):
        """Opens MIDI设备(&D) from the keyboard and chooses item `index`."""
        focus_window(program.window)
        # The pop-up menu takes its time on a busy machine; keys sent before it shows go
        # to the window instead.
        choose_from_menu(DEVICE_MENU, *["Down"] * index, "Return", settle=1.0)

    def test_the_presets_and_then_the_notes_arrive_at_the_chosen_jack_port(self):
        self.jack.start_monitor()
        program = self.start_ready()
        # Items: 0 the mapper, 1 the built-in synthesizer, 2 the monitor's JACK port.
        self.choose_device(program, 2)
        expected = preset_messages(START_PROGRAM)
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
        self.assertTrue(wait_until(lambda: len(program.packed()) >= before + len(expected), 5))
        self.assertEqual(program.packed()[before:before + len(expected)], expected)
        sustain_offs = [m for m in self.jack.received if m == control_change(15, 64, 0)]
        self.assertTrue(sustain_offs, "the JACK port was not reset")

    def test_a_port_that_vanished_since_start_shows_the_error_and_leaves_no_port(self):
        self.jack.start_monitor()
        program = self.start_ready()
        self.jack.stop_monitor()
        wait_until(lambda: "lumeko_dump:input" not in self.jack.ports(), 5)

        self.choose_device(program, 2)
        box = wait_for_visible_window(ERROR_TITLE, 10)
        self.assertTrue(box, "no error box appeared")
        focus_window(box)
        xdotool("key", "Return")
        self.assertTrue(wait_until(lambda: find_visible_window(ERROR_TITLE) is None, 5),
                        "the error box stayed")
        time.sleep(0.3)
        self.assertIsNone(program.process.poll(), "the program ended")

        # No port is open: a key plays nothing and raises no error.
        before = len(program.packed())
        focus_window(program.window)
        xdotool("key", "--delay", "100", "q")
        time.sleep(0.5)
        self.assertEqual(len(program.packed()), before)
        self.assertIsNone(find_visible_window(ERROR_TITLE))


if __name__ == "__main__":
    unittest.main()
