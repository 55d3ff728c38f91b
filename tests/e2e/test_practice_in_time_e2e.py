"""Practice in time in the real program under Xvfb: 跟弹练习 from the File menu, the practice
dialog set to 节奏, the count-in's clicks on the percussion channel, a two-step song played
in time on the PC keyboard, the summary, and the practice kept in the history with its
judgements."""

import glob
import json
import os
import tempfile
import time
import unittest

from lumeko_e2e import (ProgramTestCase, choose_from_menu, dismiss_box, focus_window,
                        is_note_on, type_file_name, wait_for_visible_window, wait_until, xdotool)

# C (PC key Q) at 1 s and D (W) at 2 s. A recording does not know its beat: the dialog's
# 100 beats a minute, so the count-in is four clicks 0.6 s apart, 2.4 s.
SONG = "琴键倍数:1\r\n1,C|0.5,抬起|0.5,D|0.5,抬起\r\n"
COUNT_IN = 2.4
CLICK = 0x99 | (37 << 8)  # note-on of the side stick on channel 10


class PracticeInTime(ProgramTestCase):
    def setUp(self):
        super().setUp()
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="lumeko-in-time-"))
        self.song = os.path.join(folder, "two steps.vrk")
        with open(self.song, "wb") as file:
            file.write(SONG.encode("gbk"))

    def first_click(self):
        return next((m for m in self.program.packed() if is_note_on(m) and (m & 0xFFFF) == CLICK),
                    None)

    def test_two_steps_played_in_time_are_judged_and_kept_in_the_history(self):
        self.program = self.start_ready()
        choose_from_menu(0, "l")  # 跟弹练习(&L)...
        dialog = wait_for_visible_window("跟弹练习", 10)
        self.assertTrue(dialog, "the open dialog did not appear")
        type_file_name(dialog, self.song)
        options = wait_for_visible_window("练习方式", 10)
        self.assertTrue(options, "the practice dialog did not appear")
        focus_window(options)
        time.sleep(0.5)
        xdotool("key", "alt+r")  # 节奏
        time.sleep(0.3)
        xdotool("key", "Return")  # 开始

        # The run starts with the count-in's first click; the steps are due 1 s and 2 s
        # after the count-in.
        self.assertTrue(wait_until(lambda: self.first_click() is not None, 5, 0.002),
                        f"no count-in: {[hex(m) for m in self.program.packed()[-12:]]}")
        started = time.monotonic()
        focus_window(self.program.window)
        for key, due in (("q", COUNT_IN + 1.0), ("w", COUNT_IN + 2.0)):
            time.sleep(max(0.0, started + due - time.monotonic()))
            xdotool("key", key)

        box = wait_for_visible_window("跟弹练习", 10)
        self.assertTrue(box, "no summary came")
        self.assertTrue(dismiss_box(box, "跟弹练习"))

        histories = glob.glob(os.path.join(self.program.workdir, "data", "**",
                                           "practice-history.json"), recursive=True)
        self.assertEqual(len(histories), 1, "the practice was not kept")
        with open(histories[0], encoding="utf-8") as file:
            history = json.load(file)
        [song] = history["songs"]
        self.assertEqual(song["name"], "two steps")
        [record] = song["records"]
        self.assertEqual(record["mode"], "in-time")
        self.assertEqual(record["steps"], 2)
        judged = record["judged"]
        self.assertEqual(judged["missed"], 0, f"a step played in time was missed: {judged}")
        self.assertEqual(judged["accurate"] + judged["early"] + judged["late"], 2)


if __name__ == "__main__":
    unittest.main()
