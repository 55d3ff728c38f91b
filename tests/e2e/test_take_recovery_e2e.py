"""An unsaved take survives the program: killed in the middle of a recording, the program
offers the take back at its next start, and the take taken back replays as just recorded."""

import os
import signal
import tempfile
import time
import unittest

from lumeko_e2e import (ProgramTestCase, click_client, dismiss_box, find_visible_window,
                        focus_window, is_note_on, wait_for_visible_window, wait_until, xdotool)

# Centres of the recording buttons in their frame, in client coordinates.
BUTTONS = {"start": (78, 308), "replay": (282, 308)}
# The box that offers the take back has the program's name as its title.
QUESTION_TITLE = "Lumeko"
# The PC keys typed and the notes their presses start first.
TYPED = [("q", 36), ("e", 40), ("d", 48)]


def pressed_notes(messages):
    """The first note of each run of note-ons: a press sounding its chord."""
    notes, previous_on = [], False
    for message in messages:
        is_on = is_note_on(message)
        if is_on and not previous_on:
            notes.append((message >> 8) & 0x7F)
        if message & 0xF0 in (0x80, 0x90):
            previous_on = is_on
    return notes


class TakeRecovery(ProgramTestCase):
    def setUp(self):
        super().setUp()
        data = self.enterContext(tempfile.TemporaryDirectory(prefix="lumeko-data-"))
        self.env = {"XDG_DATA_HOME": data}
        self.take_file = os.path.join(data, "Lumeko", "unsaved-take.txt")

    def events_on_disk(self):
        try:
            with open(self.take_file, encoding="utf-8") as file:
                return len(file.read().splitlines()) - 1
        except FileNotFoundError:
            return 0

    def answer_offer(self, key):
        box = wait_for_visible_window(QUESTION_TITLE, 15)
        self.assertTrue(box, "the unsaved take was not offered")
        self.assertTrue(dismiss_box(box, QUESTION_TITLE, key=key))
        # The box goes on the key's press, and the X server may never hear its release: the
        # key would still be down for the next program's box, which would take it at once.
        xdotool("keyup", key)

    def test_a_take_killed_while_recording_is_offered_back_and_replays(self):
        first = self.start_ready(env_update=self.env)
        click_client(*BUTTONS["start"])
        time.sleep(0.5)
        focus_window(first.window)
        for key, _ in TYPED:
            xdotool("keydown", key)
            time.sleep(0.2)
            xdotool("keyup", key)
            time.sleep(0.2)
        # Written as it grows, at least once a second.
        self.assertTrue(wait_until(lambda: self.events_on_disk() == 2 * len(TYPED), 5),
                        f"{self.events_on_disk()} events on disk")
        self.assertEqual(pressed_notes(first.packed()), [note for _, note in TYPED])
        first.process.send_signal(signal.SIGKILL)
        first.process.wait()

        second = self.start_showing(env_update=self.env)
        # Return answers Yes: the take is the current recording, as if just recorded.
        self.answer_offer("Return")
        focus_window(second.window)
        before = len(second.packed())
        click_client(*BUTTONS["replay"])
        self.assertTrue(
            wait_until(lambda: len(pressed_notes(second.packed()[before:])) >= len(TYPED), 10),
            "录制回放 played nothing")
        self.assertEqual(pressed_notes(second.packed()[before:]), [note for _, note in TYPED])
        self.assert_closes_cleanly(second)

        # Not saved yet: offered again; Escape answers No and the take is gone for good.
        third = self.start_showing(env_update=self.env)
        self.answer_offer("Escape")
        self.assertTrue(wait_until(lambda: not os.path.exists(self.take_file), 5))
        self.assert_closes_cleanly(third)

        fourth = self.start_ready(env_update=self.env)
        time.sleep(1.0)
        self.assertIsNone(find_visible_window(QUESTION_TITLE), "a discarded take was offered")
        self.assert_closes_cleanly(fourth)


if __name__ == "__main__":
    unittest.main()
