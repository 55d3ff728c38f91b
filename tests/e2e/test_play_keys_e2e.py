"""Playing the real program with the PC keyboard and the mouse under Xvfb: the MIDI log,
the sound of the built-in synthesizer in the null sink, and the painted keyboard."""

import time
import unittest

from lumeko_e2e import (CLIENT, ProgramTestCase, Screen, click_client, is_note_on, note_off,
                        note_on, open_file_menu_with_mouse, peak, rms, screen_where,
                        visible_windows, wait_until, xdotool)

MAJOR_7TH_ON_Q = [36, 40, 43, 47]
# The recording buttons 录制开始, 录制结束 and 录制回放, in client coordinates.
RECORD_BUTTON, END_BUTTON, REPLAY_BUTTON = (78, 308), (178, 308), (282, 308)
BLACK, WHITE, RED = (0, 0, 0), (255, 255, 255), (255, 0, 0)


def chord_roots(messages):
    """The first note of each run of note-ons: the key each press sounded, as its root."""
    roots, previous_on = [], False
    for message in messages:
        if message & 0xF0 not in (0x80, 0x90):
            continue
        if is_note_on(message) and not previous_on:
            roots.append((message >> 8) & 0x7F)
        previous_on = is_note_on(message)
    return roots


def keyboard_pixels(screen):
    """The rows of pixels of the keyboard, where the labels of 显示 show."""
    left, right = CLIENT[0] + 8, CLIENT[0] + 737
    rows = range(CLIENT[1] + 96, CLIENT[1] + 282)
    return [screen.rgb[(y * screen.width + left) * 3:(y * screen.width + right) * 3] for y in rows]


def notes(messages, kind):
    return [(m >> 8) & 0x7F for m in messages if m & 0xF0 == kind and (kind != 0x90 or m >> 16)]


class PlayKeys(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.program = self.start_ready()
        self.before = len(self.program.packed())

    def played(self):
        return self.program.packed()[self.before:]

    def test_a_held_key_sounds_its_chord_until_it_is_released(self):
        recorder = self.start_sink_recorder()
        xdotool("keydown", "q")
        time.sleep(0.6)
        screen = Screen()
        xdotool("keyup", "q")
        time.sleep(0.3)
        samples = recorder.stop()

        sent = self.played()
        self.assertEqual(sent, [note_on(0, n) for n in MAJOR_7TH_ON_Q] +
                         [note_off(0, n) for n in MAJOR_7TH_ON_Q])
        self.assertGreater(peak(samples), 1000, "the built-in synthesizer stayed silent")
        self.assertGreater(rms(samples), 50)
        try:
            # Keys 0, 4, 7 and 11 are red while Q is held; key 2 is not.
            for left in (4, 60, 116, 172):
                self.assertEqual(screen.client_pixel(left + 10, 260), RED, left)
            self.assertEqual(screen.client_pixel(32 + 10, 260), WHITE)
        finally:
            screen.remove()

    def test_shift_plays_the_black_key_and_auto_repeat_presses_once(self):
        xdotool("keydown", "shift", "keydown", "w")
        time.sleep(0.2)
        xdotool("keyup", "w", "keyup", "shift")
        # Held past the X server's repeat delay: the repeats press nothing more.
        xdotool("keydown", "e")
        time.sleep(1.2)
        xdotool("keyup", "e")
        wait_until(lambda: len(self.played()) >= 10, 3)
        self.assertEqual(self.played(), [note_on(0, n) for n in (39, 43, 46, 50)] +
                         [note_off(0, n) for n in (39, 43, 46, 50)] +
                         [note_on(0, n) for n in (40, 44, 47, 51)] +
                         [note_off(0, n) for n in (40, 44, 47, 51)])

    def test_alt_with_a_letter_plays_and_the_menus_stay_reachable(self):
        windows = visible_windows()
        # Alt+Q (曲目列表(&Q)) and Alt+F (文件(&F), 播放文件(&F)) sound their keys and open
        # nothing; with Shift as well, Alt or Ctrl play the black key above (D is c, #c 49).
        for modifiers, letter, root in ((["alt"], "q", 36), (["alt"], "f", 50),
                                        (["alt", "shift"], "d", 49), (["ctrl", "shift"], "d", 49)):
            chord = [root, root + 4, root + 7, root + 11]
            recorder = self.start_sink_recorder()
            start = len(self.program.packed())
            for modifier in modifiers:
                xdotool("keydown", modifier)
            xdotool("keydown", letter)
            time.sleep(0.4)
            xdotool("keyup", letter)
            for modifier in reversed(modifiers):
                xdotool("keyup", modifier)
            wait_until(lambda: len(self.program.packed()) - start >= 8, 3)
            time.sleep(0.2)
            samples = recorder.stop()
            self.assertEqual(self.program.packed()[start:],
                             [note_on(0, n) for n in chord] + [note_off(0, n) for n in chord],
                             modifiers + [letter])
            name = "+".join(modifiers + [letter])
            self.assertGreater(peak(samples), 1000, f"{name} stayed silent")
            self.assertEqual(visible_windows(), windows, f"{name} opened a window")
        # Releasing Alt after Alt+letter leaves the menu bar alone: W then plays, too.
        start = len(self.program.packed())
        xdotool("key", "w")
        self.assertTrue(wait_until(lambda: len(self.program.packed()) - start >= 8, 3))
        self.assertEqual(visible_windows(), windows)
        # Alt alone, then Q, opens 曲目列表; Escape closes it; F10 opens 文件.
        for keys in (("alt", "q"), ("F10",)):
            for key in keys:
                xdotool("key", key)
                time.sleep(0.2)
            self.assertTrue(wait_until(lambda: visible_windows() - windows, 3), keys)
            xdotool("key", "Escape", "key", "Escape")
            self.assertTrue(wait_until(lambda: visible_windows() == windows, 3), keys)
        self.assertIsNone(self.program.process.poll())

    def type_letters(self, *letters):
        """Types letters one by one; true once each has sounded its chord and gone quiet."""
        for letter in letters:
            start = len(self.program.packed())
            xdotool("key", letter)
            if not wait_until(lambda: len(self.program.packed()) - start >= 8, 3):
                return False
            time.sleep(0.2)
        return True

    def test_after_a_menu_closes_letters_only_play(self):
        # A take of one key, W, so that a lost recording would show.
        click_client(*RECORD_BUTTON)
        time.sleep(0.3)
        self.assertTrue(self.type_letters("w"))
        click_client(*END_BUTTON)
        time.sleep(0.3)
        windows = visible_windows()
        shot = Screen()
        keyboard = keyboard_pixels(shot)
        shot.remove()

        def open_with_f10():
            xdotool("key", "F10")

        def open_with_the_mouse():
            open_file_menu_with_mouse(self.program.window)

        # The menu closed by Esc; then 文件(&F) and its 退出(&E), then 显示(&S) and its
        # 键盘按键(&J): each letter plays its key and opens or runs nothing.
        for how, open_menu in (("F10", open_with_f10), ("mouse", open_with_the_mouse)):
            open_menu()
            self.assertTrue(wait_until(lambda: visible_windows() - windows, 3), how)
            xdotool("key", "Escape")
            self.assertTrue(wait_until(lambda: visible_windows() == windows, 3), how)
            start = len(self.program.packed())
            self.assertTrue(self.type_letters("f", "e", "s", "j"), how)
            self.assertIsNone(self.program.process.poll(), f"{how}: F then E quit the program")
            self.assertEqual(visible_windows(), windows, f"{how}: a letter opened a menu")
            self.assertEqual(chord_roots(self.program.packed()[start:]), [50, 40, 47, 55], how)

        # The labels of 键盘按键 are still off: the keyboard looks as before.
        after = screen_where(lambda shot: keyboard_pixels(shot) == keyboard, timeout=2)
        self.addCleanup(after.remove)
        self.assertTrue(keyboard_pixels(after) == keyboard, "S then J toggled the key labels")
        # And the take is still there to replay.
        start = len(self.program.packed())
        click_client(*REPLAY_BUTTON)
        self.assertTrue(wait_until(lambda: chord_roots(self.program.packed()[start:]) == [38], 5),
                        chord_roots(self.program.packed()[start:]))

    def test_a_mouse_click_plays_the_key_under_the_pointer(self):
        # Key 2 (D), low on the white key where no black key covers it.
        click_client(32 + 18, 260)
        wait_until(lambda: len(self.played()) >= 8, 3)
        sent = self.played()
        self.assertEqual(notes(sent, 0x90), [38, 42, 45, 49])
        self.assertEqual(notes(sent, 0x80), [38, 42, 45, 49])

    def test_the_keyboard_is_framed_black_with_gaps_between_white_keys(self):
        # A busy machine may map the window before its first paint: wait for the paint.
        screen = screen_where(lambda shot: shot.client_pixel(400, 95) != BLACK and
                              shot.client_pixel(7, 200) != BLACK, timeout=10)
        try:
            for corner in ((8, 96), (736, 96), (8, 281), (736, 281)):
                self.assertEqual(screen.client_pixel(*corner), BLACK, corner)
            for outside in ((7, 200), (737, 200), (400, 95), (400, 282)):
                self.assertNotEqual(screen.client_pixel(*outside), BLACK, outside)
            # Each white key shows 27 pixels, then a 1-pixel black gap.
            for k in range(26):
                left = 4 + 28 * k + 5
                self.assertEqual(screen.client_pixel(left, 270), WHITE, k)
                self.assertEqual(screen.client_pixel(left + 26, 270), WHITE, k)
                if k < 25:
                    self.assertEqual(screen.client_pixel(left + 27, 270), BLACK, k)
            # A black key: 20 x 108 visible pixels from (25, 97).
            self.assertEqual(screen.client_pixel(25, 97), BLACK)
            self.assertEqual(screen.client_pixel(44, 204), BLACK)
            self.assertEqual(screen.client_pixel(46, 150), WHITE)
        finally:
            screen.remove()


if __name__ == "__main__":
    unittest.main()
