"""A MIDI file of two parts in the real program under Xvfb: opened from the File menu, the
song's dialog, 播放 with the proposed part, its notes as single notes on the panel's channel
with the part's instrument, the keys lit, the other part as accompaniment on its own channel
with its own instrument; 停 止 in the middle leaves nothing sounding; practised with
--practice, the accompaniment waits at each step for its key; named on the command line,
its dialog, which Esc cancels, or for a damaged file a message."""

import os
import shutil
import struct
import tempfile
import time
import unittest

from lumeko_e2e import (ProgramTestCase, Screen, choose_from_menu, click_client, dismiss_box,
                        find_visible_window, focus_window, is_note_on, program_change,
                        screen_where, type_file_name, wait_for_visible_window, wait_until,
                        xdotool)

FLUTE, ACOUSTIC_BASS = 73, 32
RED = (255, 0, 0)
# Left edges of white keys 36 (C) and 40 (E) in the client area: 28 pixels a white key.
KEY_LEFT = {36: 4 + 21 * 28, 40: 4 + 23 * 28}
STOP_BUTTON = (386, 308)


def sounding(messages):
    """The (channel, note) pairs left with more note-ons than note-offs."""
    count = {}
    for m in messages:
        kind, key = m & 0xF0, (m & 0x0F, (m >> 8) & 0x7F)
        if is_note_on(m):
            count[key] = count.get(key, 0) + 1
        elif kind in (0x80, 0x90):
            count[key] = count.get(key, 0) - 1
    return {key for key, n in count.items() if n > 0}


def note_ons(messages):
    return [(m & 0x0F, (m >> 8) & 0x7F) for m in messages if is_note_on(m)]


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def track(events):
    data = b"".join(variable_length(delta) + bytes(message) for delta, message in events)
    data += b"\x00\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def two_part_song():
    """A tune (C5, E5, a second each at 120 beats a minute) on channel 1 and a bass of as
    many lower notes on channel 2, so that the tune is proposed for the keys."""
    tune = [(0, [0xC0, FLUTE]), (0, [0x90, 72, 100]), (960, [0x80, 72, 64]),
            (0, [0x90, 76, 100]), (960, [0x80, 76, 64])]
    bass = [(0, [0xC1, ACOUSTIC_BASS]), (0, [0x91, 48, 90]), (960, [0x81, 48, 64]),
            (0, [0x91, 43, 90]), (960, [0x81, 43, 64])]
    return b"MThd" + struct.pack(">IHHH", 6, 1, 2, 480) + track(tune) + track(bass)


class MidiSong(ProgramTestCase):
    def setUp(self):
        super().setUp()
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="lumeko-song-"))
        self.song = os.path.join(folder, "two parts.mid")
        with open(self.song, "wb") as file:
            file.write(two_part_song())

    def key_lit(self, screen, note):
        return screen.client_pixel(KEY_LEFT[note] + 7, 262) == RED

    def test_playing_the_proposed_part_from_the_file_menu(self):
        self.program = self.start_ready()
        start = len(self.program.packed())
        # 文件 › 打开MIDI文件(&M)..., the entry above 退出: M also names 导出MIDI文件, so
        # the arrows choose it.
        choose_from_menu(0, "Up", "Up", "Return")
        dialog = wait_for_visible_window("打开MIDI文件", 10)
        self.assertTrue(dialog, "the open dialog did not appear")
        type_file_name(dialog, self.song)

        song_dialog = wait_for_visible_window("two parts.mid", 10)
        self.assertTrue(song_dialog, "the song's dialog did not appear")
        kept = os.environ.get("LUMEKO_SONG_SHOT")
        if kept:
            time.sleep(0.5)
            Screen(kept + "-dialog.png")
        focus_window(song_dialog)
        xdotool("key", "Return")  # 播放, the default button
        self.assertTrue(wait_until(lambda: not find_visible_window("two parts.mid"), 5))

        # The first key lights while its note sounds.
        screen = screen_where(lambda s: self.key_lit(s, 36), timeout=3)
        lit = self.key_lit(screen, 36)
        if kept:
            shutil.copy(screen.path, kept + "-playing.png")
        screen.remove()
        self.assertTrue(lit, "the tune's first key was not lit")

        self.assertTrue(wait_until(lambda: len(note_ons(self.program.packed()[start:])) >= 4, 5),
                        "the song did not play")
        time.sleep(1.5)
        sent = self.program.packed()[start:]
        self.assertIn(program_change(0, FLUTE), sent)
        # Single notes on the panel's channel 1, never a chord; the bass as accompaniment on
        # its own channel 2 with its own instrument.
        self.assertEqual([n for n in note_ons(sent) if n[0] == 0], [(0, 72), (0, 76)])
        self.assertIn(program_change(1, ACOUSTIC_BASS), sent)
        self.assertEqual([n for n in note_ons(sent) if n[0] == 1], [(1, 48), (1, 43)])
        self.assertEqual(sounding(sent), set())

    def test_stop_in_the_middle_of_the_song_leaves_nothing_sounding(self):
        self.program = self.start_ready(self.song)
        song_dialog = wait_for_visible_window("two parts.mid", 10)
        self.assertTrue(song_dialog, "the song's dialog did not appear")
        start = len(self.program.packed())
        focus_window(song_dialog)
        xdotool("key", "Return")  # 播放
        self.assertTrue(wait_until(lambda: len(note_ons(self.program.packed()[start:])) >= 2, 5))
        click_client(*STOP_BUTTON)
        time.sleep(0.5)
        sent = self.program.packed()[start:]
        self.assertEqual(len(note_ons(sent)), 2, "the second notes at 1 s came after 停 止")
        self.assertEqual(sounding(sent), set())
        time.sleep(1.0)
        self.assertEqual(len(note_ons(self.program.packed()[start:])), 2)

    def test_practice_with_the_accompaniment_waits_at_each_step_for_its_key(self):
        self.program = self.start_ready("--practice", self.song, title="Lumeko 8.30  练习 1/2")
        # The first step is at the song's start: the bass's first note sounds with it, its
        # second (at 1 s) waits for the first step's key.
        time.sleep(2.0)
        sent = self.program.packed()
        self.assertIn((1, 48), note_ons(sent))
        self.assertNotIn((1, 43), note_ons(sent), "the accompaniment did not wait")
        click_client(KEY_LEFT[36] + 7, 262)
        self.assertTrue(wait_until(lambda: (1, 43) in note_ons(self.program.packed()), 3),
                        "the accompaniment did not go on after the step's key")
        click_client(KEY_LEFT[40] + 7, 262)
        box = wait_for_visible_window("跟弹练习", 10)
        self.assertTrue(box, "no summary came")
        self.assertEqual(sounding(self.program.packed()), set())
        self.assertTrue(dismiss_box(box, "跟弹练习"))

    def test_a_midi_file_named_at_start_opens_its_dialog_and_escape_cancels_it(self):
        self.program = self.start_ready(self.song)
        song_dialog = wait_for_visible_window("two parts.mid", 10)
        self.assertTrue(song_dialog, "the song's dialog did not appear")
        start = len(self.program.packed())
        focus_window(song_dialog)
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not find_visible_window("two parts.mid"), 5))
        time.sleep(0.5)
        self.assertFalse(any(map(is_note_on, self.program.packed()[start:])))

    def test_a_damaged_file_named_at_start_shows_why_and_nothing_else(self):
        with open(self.song, "wb") as file:
            file.write(two_part_song()[:30])
        self.program = self.start_ready(self.song)
        box = wait_for_visible_window("Lumeko", 10)
        self.assertTrue(box, "no message came")
        self.assertIsNone(find_visible_window("two parts.mid"))
        self.assertTrue(dismiss_box(box, "Lumeko"))


if __name__ == "__main__":
    unittest.main()
