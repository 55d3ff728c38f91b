"""Start-up and shutdown of the real program with the real built-in synthesizer."""

import os
import unittest

from lumeko_e2e import (ERROR_TITLE, MAIN_TITLE, ProgramTestCase, dismiss_box, find_visible_window,
                        start_up_messages, wait_until)


class StartUpAndShutdown(ProgramTestCase):
    def test_window_opens_with_presets_and_start_instrument_then_closes_cleanly(self):
        program = self.start_showing()
        expected = start_up_messages()
        self.assertTrue(wait_until(lambda: len(program.packed()) >= len(expected), 5))
        self.assertEqual(program.packed()[: len(expected)], expected)

        program.close_window()
        code, _, err = program.wait(timeout=3)
        self.assertEqual(code, 0, err)
        # Whatever MIDI and audio systems the machine lacks, the libraries keep quiet.
        self.assertEqual(err, "")

    def test_verbose_lets_the_libraries_speak(self):
        # The ALSA library and RtMidi report a machine without a sequencer.
        if os.path.exists("/dev/snd/seq"):
            self.skipTest("this machine has an ALSA sequencer")
        program = self.start_showing("--verbose")
        program.close_window()
        code, _, err = program.wait(timeout=3)
        self.assertEqual(code, 0, err)
        self.assertNotEqual(err, "")

    def test_no_device_shows_the_message_and_no_window(self):
        # No SoundFont means no built-in synthesizer; the test machine has no MIDI ports.
        program = self.start_showing(title=ERROR_TITLE, soundfont="/nonexistent/none.sf2")
        self.assertIsNone(find_visible_window(MAIN_TITLE))
        dismiss_box(program.window, ERROR_TITLE, program)
        code, _, _ = program.wait(timeout=5)
        self.assertNotEqual(code, 0)

    def test_synth_without_audio_output_shows_the_open_error(self):
        program = self.start_showing("--audio-driver", "no-such-driver", title=ERROR_TITLE)
        dismiss_box(program.window, ERROR_TITLE, program)
        code, _, _ = program.wait(timeout=5)
        self.assertNotEqual(code, 0)
        self.assertEqual(program.packed(), [])


if __name__ == "__main__":
    unittest.main()
