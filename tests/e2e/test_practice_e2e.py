"""Practice mode in the real program under Xvfb: --practice with a two-note song, the hint
colour on the keys, the progress in the title, a wrong key and the right keys, the summary
box, and the hint under the key labels."""

import os
import tempfile
import time
import unittest

from lumeko_e2e import (MAIN_TITLE, ProgramTestCase, Screen, focus_window, click_client,
                        find_visible_window, note_on, screen_where, wait_for_visible_window,
                        wait_until, xdotool)

HINT, WHITE, BLACK = (64, 160, 255), (255, 255, 255), (0, 0, 0)
# Left edges of white keys 0 (C, PC key Q), 2 (D, W) and 4 (E, E) in the client area.
KEY_LEFT = {0: 4, 2: 32, 4: 60}
# The note of key 4 (E) at octave 0, the root of the chord it plays.
E_NOTE = 40
# The 显示 check boxes 简谱, 琴键, 键盘按键.
LABEL_BOXES = [(658, 30), (658, 46), (658, 62)]
# C, then E, each held half a second.
SONG = "琴键倍数:1\r\n0.500 , C    | 0.500 , 抬起 | 0.500 , E    | 0.500 , 抬起 | \r\n\r\n"


class KeyboardScreen(Screen):
    """A screenshot, read by the white keys of the painted keyboard."""

    def key_pixel(self, key):
        """A pixel low on a white key, clear of black keys and of a centred caption."""
        return self.client_pixel(KEY_LEFT[key] + 7, 262)

    def key_colours(self, key):
        """Every pixel of the visible part of a white key, below the black keys."""
        left = KEY_LEFT[key] + 5
        return [self.client_pixel(x, y) for x in range(left, left + 27) for y in range(212, 282)]


class Practice(ProgramTestCase):
    def setUp(self):
        super().setUp()
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="lumeko-practice-"))
        self.song = os.path.join(folder, "two notes.vrk")
        with open(self.song, "wb") as file:
            file.write(SONG.encode("gbk"))
        self.program = self.start_ready("--practice", self.song, title="Lumeko 8.30  练习 1/2")
        self.screens = []

    def tearDown(self):
        for screen in self.screens:
            screen.remove()
        super().tearDown()

    def screen(self, predicate):
        screen = screen_where(predicate, screen_type=KeyboardScreen)
        self.screens.append(screen)
        return screen

    def title_is(self, title):
        return wait_until(lambda: find_visible_window(title), 5, 0.05)

    def sounds(self, note):
        """Whether the note's last note-on in the log has had no note-off since."""
        state = False
        for message in self.program.packed():
            kind, number, velocity = message & 0xF0, (message >> 8) & 0x7F, message >> 16
            if number == note and kind in (0x80, 0x90):
                state = kind == 0x90 and velocity > 0
        return state

    def tap(self, key):
        xdotool("keydown", key)
        time.sleep(0.15)
        xdotool("keyup", key)

    def test_the_hint_follows_the_right_keys_to_the_summary(self):
        screen = self.screen(lambda s: s.key_pixel(0) == HINT)
        self.assertEqual(screen.key_pixel(0), HINT)
        self.assertEqual(screen.key_pixel(2), WHITE)
        self.assertEqual(screen.key_pixel(4), WHITE)

        # A wrong key sounds and leaves the hint where it is.
        before = len(self.program.packed())
        self.tap("w")
        self.assertTrue(wait_until(lambda: len(self.program.packed()) > before, 3),
                        "the wrong key did not sound")
        self.assertTrue(self.title_is("Lumeko 8.30  练习 1/2"))
        screen = self.screen(lambda s: s.key_pixel(2) == WHITE)
        self.assertEqual(screen.key_pixel(0), HINT)

        self.tap("q")
        self.assertTrue(self.title_is("Lumeko 8.30  练习 2/2"), "the progress did not move")
        screen = self.screen(lambda s: s.key_pixel(4) == HINT and s.key_pixel(0) == WHITE)
        self.assertEqual(screen.key_pixel(4), HINT)
        self.assertEqual(screen.key_pixel(0), WHITE)

        # The last key sounds as long as it is held; its release brings the summary.
        before = len(self.program.packed())
        xdotool("keydown", "e")
        self.assertTrue(wait_until(lambda: note_on(0, E_NOTE) in self.program.packed()[before:], 3),
                        "the last key did not sound")
        time.sleep(1.0)
        self.assertIsNone(find_visible_window("跟弹练习"), "the summary came while the key was held")
        self.assertTrue(self.sounds(E_NOTE), "the last note stopped while its key was held")
        xdotool("keyup", "e")
        box = wait_for_visible_window("跟弹练习", 10)
        self.assertTrue(box, "the summary box did not appear")
        focus_window(box)
        xdotool("key", "Return")
        self.assertTrue(wait_until(lambda: not find_visible_window("跟弹练习"), 5))
        self.assertTrue(self.title_is(MAIN_TITLE), "the title did not return to normal")
        screen = self.screen(lambda s: s.key_pixel(4) == WHITE)
        self.assertEqual(screen.key_pixel(4), WHITE)
        self.assertEqual(screen.key_pixel(0), WHITE)

    def test_the_hint_lies_under_readable_labels(self):
        for x, y in LABEL_BOXES:
            click_client(x, y)
        xdotool("mousemove", 5, 5)
        # Keep a copy of the screenshot when asked to, for a person to look at.
        kept = os.environ.get("LUMEKO_PRACTICE_SHOT")
        screen = self.screen(lambda s: BLACK in s.key_colours(0))
        if kept:
            Screen(kept)
        colours = screen.key_colours(0)
        # The label text is black on the hint colour, which fills the rest of the key.
        self.assertIn(BLACK, colours)
        self.assertGreater(colours.count(HINT), len(colours) // 2)
        self.assertIn(BLACK, screen.key_colours(2))
        self.assertGreater(screen.key_colours(2).count(WHITE), len(colours) // 2)

        # Esc ends practice early, without a summary.
        focus_window(self.program.window)
        xdotool("key", "Escape")
        self.assertTrue(self.title_is(MAIN_TITLE), "Esc did not end practice")
        self.assertIsNone(find_visible_window("跟弹练习"))


if __name__ == "__main__":
    unittest.main()
