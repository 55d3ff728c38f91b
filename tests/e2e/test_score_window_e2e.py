"""The score window 乐谱 in the real program under Xvfb: opened with F2 beside the main
window, its highlighted note moving during a playback, following the practice steps, and a
click on a note making its step the current one."""

import os
import tempfile
import time
import unittest

from lumeko_e2e import (ProgramTestCase, Screen, focus_window, screen_where,
                        wait_for_visible_window, wait_until, xdotool)

HINT = (64, 160, 255)
SCORE_TITLE = "乐谱"
# A numbered score of four quarter notes at 0.6 s a beat: 1 2 3 5 (keys D F G J).
SONG = "简谱倍数:0.6\r\n音符比例:0.8\r\n\r\n1,1|2,1|3,1|5,1\r\n"
# Long enough to be playing once the score window is open: 16 notes, 0.5 s each.
LONG_SONG = "简谱倍数:0.5\r\n音符比例:0.8\r\n\r\n" + "1,1|2,1|3,1|4,1|5,1|6,1|7,1|1+,1|" * 2 + "\r\n"


def window_geometry(window):
    values = dict(line.split("=", 1)
                  for line in xdotool("getwindowgeometry", "--shell", window).split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


class ScoreScreen(Screen):
    """A screenshot, read within the score window."""

    geometry = (0, 0, 0, 0)

    def hint_pixels(self):
        left, top, width, height = self.geometry
        return [(x, y) for y in range(top, top + height, 2) for x in range(left, left + width, 2)
                if tuple(self.rgb[(y * self.width + x) * 3:(y * self.width + x) * 3 + 3]) == HINT]

    def hint_x(self):
        """The mean x of the hint-coloured pixels in the score window; None when none."""
        pixels = self.hint_pixels()
        return sum(x for x, _ in pixels) / len(pixels) if pixels else None

    def hint_top(self):
        """The highest hint-coloured pixel: the top of the highlighted digit."""
        return min(y for _, y in self.hint_pixels())


class ScoreWindow(ProgramTestCase):
    def setUp(self):
        super().setUp()
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="lumeko-score-"))
        self.song = os.path.join(folder, "four notes.vrk")
        with open(self.song, "wb") as file:
            file.write(SONG.encode("gbk"))
        self.screens = []

    def tearDown(self):
        for screen in self.screens:
            screen.remove()
        super().tearDown()

    def open_score(self, program):
        focus_window(program.window)
        xdotool("key", "F2")
        window = wait_for_visible_window(SCORE_TITLE, 10)
        self.assertTrue(window, "F2 opened no score window")
        ScoreScreen.geometry = window_geometry(window)
        focus_window(program.window)
        return window

    def hint_where(self, predicate, timeout=5.0):
        screen = screen_where(lambda s: predicate(s.hint_x()), timeout, ScoreScreen)
        self.screens.append(screen)
        self.last_screen = screen
        return screen.hint_x()

    def test_the_highlight_moves_during_a_playback(self):
        with open(self.song, "wb") as file:
            file.write(LONG_SONG.encode("gbk"))
        # The command line's FILE plays as 播放文件 does.
        program = self.start_ready(self.song)
        self.open_score(program)
        main = window_geometry(program.window)
        self.assertNotEqual(ScoreScreen.geometry[:2], main[:2], "the score window is not beside")
        first = self.hint_where(lambda x: x is not None)
        self.assertIsNotNone(first, "no note is highlighted during the playback")
        later = self.hint_where(lambda x: x is not None and x > first + 10)
        self.assertGreater(later, first + 10, "the highlight did not move on")

    def test_the_highlight_follows_practice_and_a_click_chooses_the_step(self):
        program = self.start_ready("--practice", self.song, title="Lumeko 8.30  练习 1/4")
        self.open_score(program)
        first = self.hint_where(lambda x: x is not None)
        self.assertIsNotNone(first, "the current step is not highlighted")
        xdotool("keydown", "d")
        time.sleep(0.15)
        xdotool("keyup", "d")
        second = self.hint_where(lambda x: x is not None and x > first + 10)
        self.assertGreater(second, first + 10, "the highlight did not follow the step")
        # The notes stand evenly: the fourth lies two steps further on.
        fourth = second + 2 * (second - first)
        # On the highlighted digit's row.
        digit_y = self.last_screen.hint_top() + 6
        xdotool("mousemove", int(fourth), digit_y, "click", "1")
        self.assertTrue(wait_until(lambda: wait_for_visible_window("Lumeko 8.30  练习 4/4", 0),
                                   5), "the click did not make the fourth step current")
        moved = self.hint_where(lambda x: x is not None and x > second + 10)
        self.assertAlmostEqual(moved, fourth, delta=12)
        # The keyboard stayed the main window's: the fourth note's key ends the song.
        xdotool("keydown", "j")
        time.sleep(0.15)
        xdotool("keyup", "j")
        self.assertTrue(wait_for_visible_window("跟弹练习", 5), "the PC key did not play the step")


if __name__ == "__main__":
    unittest.main()
