"""Recording and playback in the real program under Xvfb: keys typed with xdotool are
recorded, saved through the real save dialog and replayed; a shipped song chosen from the
song list sounds in the null sink."""

import os
import shutil
import time
import unittest

from lumeko_e2e import (SONG_LIST_MENU, ProgramTestCase, SinkRecorder, focus_window, click_client,
                        copy_program_with_song, is_note_on, open_menu, peak, rms,
                        type_file_name, wait_for_visible_window, wait_until, xdotool)

# Centres of the recording buttons in their frame, in client coordinates.
BUTTONS = {"start": (78, 308), "end": (178, 308), "replay": (282, 308), "stop": (386, 308),
           "save": (494, 308)}
RELEASE = 9999
# The PC keys typed, their key indexes and how long each is held, with the pause after it.
TYPED = [("q", 0, 0.30, 0.20), ("e", 4, 0.25, 0.35), ("d", 12, 0.40, 0.15), ("u", 28, 0.20, 0.0)]
# Timing of keys sent through xdotool from a script: generous on a busy machine.
TOLERANCE = 0.08


def click(button):
    click_client(*BUTTONS[button])


def read_recording(path):
    """The cells of a saved recording file: (gap text, name) pairs, and its raw lines."""
    with open(path, "rb") as file:
        data = file.read()
    text = data.decode("gbk")
    lines = text.split("\r\n")
    cells = []
    for line in lines[1:]:
        for cell in line.split(" | "):
            if cell.strip():
                gap, name = cell.split(" , ")
                cells.append((gap, name.strip()))
    return data, lines, cells


def note_on_bursts(messages):
    """(microseconds, first note) of each run of note-ons, a press sounding its chord."""
    bursts, previous_on = [], False
    for stamp, message in messages:
        is_on = is_note_on(message)
        if is_on and not previous_on:
            bursts.append((stamp, (message >> 8) & 0x7F))
        if message & 0xF0 in (0x80, 0x90):
            previous_on = is_on
    return bursts


class Recording(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.program = self.start_ready()

    def test_typed_keys_are_recorded_saved_and_replayed(self):
        click("start")
        time.sleep(0.5)
        focus_window(self.program.window)
        before = len(self.program.messages())
        for key, _, held, pause in TYPED:
            xdotool("keydown", key)
            time.sleep(held)
            xdotool("keyup", key)
            time.sleep(pause)
        click("end")
        wait_until(lambda: len(note_on_bursts(self.program.messages()[before:])) >= 4, 3)
        typed = note_on_bursts(self.program.messages()[before:])

        path = os.path.join(self.program.workdir, "take.vrk")
        click("save")
        dialog = wait_for_visible_window("录制文件", 10)
        self.assertTrue(dialog, "the save dialog did not appear")
        type_file_name(dialog, path)
        self.assertTrue(wait_until(lambda: os.path.exists(path), 5), "nothing was saved")

        data, lines, cells = read_recording(path)
        self.assertEqual(lines[0], "琴键倍数:1")
        self.assertTrue(data.endswith(b" | \r\n\r\n") or data.endswith(b" | \r\n"))
        names = {0: "C", 4: "E", 12: "c", 28: "e1"}
        expected_names = []
        for _, index, _, _ in TYPED:
            expected_names += [names[index], "抬起"]
        self.assertEqual([name for _, name in cells], expected_names)
        self.assertEqual(cells[0][0], "0.100")
        expected_gaps = []
        for i, (_, _, held, pause) in enumerate(TYPED):
            if i > 0:
                expected_gaps.append(TYPED[i - 1][3])
            expected_gaps.append(held)
        for (gap, _), expected in zip(cells[1:], expected_gaps):
            self.assertAlmostEqual(float(gap), expected, delta=TOLERANCE)

        # Replay: the same presses, at the recorded gaps measured from each previous event.
        before = len(self.program.messages())
        click("replay")
        wait_until(lambda: len(note_on_bursts(self.program.messages()[before:])) >= 4, 10)
        time.sleep(0.5)
        replayed = note_on_bursts(self.program.messages()[before:])
        self.assertEqual([note for _, note in replayed], [note for _, note in typed])
        self.assertEqual([note for _, note in typed], [36, 40, 48, 64])
        gaps = [float(gap) for gap, _ in cells]
        for i in range(1, len(replayed)):
            due = gaps[2 * i - 1] + gaps[2 * i]
            took = (replayed[i][0] - replayed[i - 1][0]) / 1e6
            self.assertAlmostEqual(took, due, delta=0.05, msg=f"press {i}")

    def test_a_shipped_song_from_the_song_list_sounds(self):
        songs = os.path.join(os.path.dirname(os.path.realpath(self.program.process.args[0])),
                             "录制")
        self.assertTrue(any(name.endswith(".vrk") for name in os.listdir(songs)),
                        "no song beside the program")
        # Return in 曲目列表(&Q) plays the first song.
        open_menu(SONG_LIST_MENU)
        before = len(self.program.messages())
        recorder = SinkRecorder()
        xdotool("key", "Return")
        wait_until(lambda: len(note_on_bursts(self.program.messages()[before:])) >= 3, 5)
        time.sleep(1.0)
        samples = recorder.stop()
        self.assertGreaterEqual(len(note_on_bursts(self.program.messages()[before:])), 3)
        self.assertGreater(peak(samples), 1000, "the song was not heard")
        self.assertGreater(rms(samples), 50)

        # 停 止 ends it: the notes stop and nothing more is pressed.
        click("stop")
        time.sleep(0.5)
        after_stop = len(self.program.messages())
        time.sleep(1.0)
        later = self.program.messages()[after_stop:]
        self.assertFalse([m for _, m in later if is_note_on(m)])


class ZeroGapScore(ProgramTestCase):
    """A score whose 100 000 events are all due at once does not hold the window."""

    def test_stop_button_ends_it_at_once(self):
        line = "0,C|0,抬起|0,C|0,抬起\r\n"
        score = ("琴键倍数:1\r\n" + line * 25000).encode("gbk")
        folder, program_path = copy_program_with_song("zero.vrk", score)
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        program = self.start_ready(program=program_path, workdir=folder)
        open_menu(SONG_LIST_MENU)
        before = len(program.messages())
        xdotool("key", "Return")
        self.assertTrue(wait_until(
            lambda: len(note_on_bursts(program.messages()[before:])) >= 200, 10),
            "the score did not start")
        time.sleep(0.5)

        # The log is written as each message leaves, so its last stamp is the moment of
        # the click, give or take a slice.
        clicked_at = program.messages()[-1][0]
        click("stop")
        time.sleep(1.5)
        after = [stamp for stamp, message in program.messages()
                 if stamp > clicked_at and is_note_on(message)]
        played = len(note_on_bursts(program.messages()[before:]))
        self.assertLess(played, 50000, "the whole score played before the stop took effect")
        last_on = max(after, default=clicked_at)
        self.assertLess(last_on - clicked_at, 300000,
                        f"notes went on {(last_on - clicked_at) / 1000:.0f} ms after 停 止")


if __name__ == "__main__":
    unittest.main()
