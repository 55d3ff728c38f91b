"""The instrument chooser from the keyboard: opened by a click on the instrument's name, the
arrow keys move its selection, Enter takes it and Esc leaves without a choice."""

import time
import unittest

from lumeko_e2e import (START_PROGRAM, ProgramTestCase, click_client, find_visible_window,
                        program_change, wait_for_visible_window, wait_until, xdotool)

CHOOSER_TITLE = "选择模拟乐器"
# The instrument's name above the keyboard, in client coordinates.
INSTRUMENT_NAME = (379, 45)


class InstrumentChooserKeys(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.program = self.start_ready()

    def program_changes(self, start):
        return [m for m in self.program.packed()[start:] if m & 0xF0 == 0xC0]

    def choose_with(self, *keys):
        """Opens the chooser, presses the keys in it; the program changes sent meanwhile."""
        start = len(self.program.packed())
        click_client(*INSTRUMENT_NAME)
        chooser = wait_for_visible_window(CHOOSER_TITLE, 10)
        self.assertTrue(chooser, "the chooser did not open")
        time.sleep(0.3)
        for key in keys:
            xdotool("key", key)
            time.sleep(0.15)
        self.assertTrue(wait_until(lambda: find_visible_window(CHOOSER_TITLE) is None, 3),
                        f"{keys}: the chooser stayed open")
        time.sleep(0.3)
        return self.program_changes(start)

    def test_arrows_move_enter_chooses_and_escape_leaves(self):
        # Down, Enter: the instrument after the current one (钟琴, program 9).
        self.assertEqual(self.choose_with("Down", "Return"),
                         [program_change(0, START_PROGRAM + 1)])
        # Down moves on, Up back; Esc then leaves the instrument as it is.
        self.assertEqual(self.choose_with("Down", "Down", "Up", "Escape"), [])
        self.assertEqual(self.choose_with("Down", "Down", "Up", "KP_Enter"),
                         [program_change(0, START_PROGRAM + 2)])
        self.assertIsNone(self.program.process.poll())


if __name__ == "__main__":
    unittest.main()
