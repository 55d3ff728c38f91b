"""The real program at 200 % (QT_SCALE_FACTOR=2) under Xvfb: the window keeps its layout at
twice the size, and the mouse plays the key painted under the pointer, up to the last device
pixel of each key, and nothing in the gaps between them."""

import time
import unittest

from lumeko_e2e import (CLIENT, ProgramTestCase, Screen, is_note_on, peak, wait_until, xdotool)

SCALE = 2
BLACK, WHITE = (0, 0, 0), (255, 255, 255)

# Device pixels of the client area (the window's logical place times two) with what is
# painted there and the key the press plays, as its root note (key 0 is note 36), or None.
# Logical faces: key 0 (white) 9..35, key 1 (black) 25..44 x 97..204, key 2 (white) 37..63,
# key 3 (black) 53..72, key 4 (white) 65..91; white keys alone below row 205.
CLICKS = [
    ("key 0, its first column", (18, 500), WHITE, 36),
    ("key 0, its last column", (71, 500), WHITE, 36),
    ("the gap between keys 0 and 2", (72, 500), BLACK, None),
    ("key 2, its first column", (74, 500), WHITE, 38),
    ("key 0, left of the black key 1", (49, 300), WHITE, 36),
    ("key 1, its first column", (50, 300), BLACK, 37),
    ("key 1, its last column", (89, 300), BLACK, 37),
    ("key 1, its last row", (60, 409), BLACK, 37),
    ("key 0, below key 1", (60, 410), WHITE, 36),
    ("key 3, its last column", (145, 300), BLACK, 39),
    ("key 4, right of key 3", (146, 300), WHITE, 40),
]


def on_screen(point):
    return CLIENT[0] * SCALE + point[0], CLIENT[1] * SCALE + point[1]


def pixel(screen, point):
    x, y = on_screen(point)
    i = (y * screen.width + x) * 3
    return tuple(screen.rgb[i:i + 3])


class HighDpi(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.program = self.start_ready(env_update={"QT_SCALE_FACTOR": str(SCALE)})

    def test_the_window_is_twice_its_size_in_the_same_place(self):
        geometry = xdotool("getwindowgeometry", self.program.window)
        self.assertIn("Geometry: 1490x752", geometry)
        self.assertIn(f"Position: {146 * SCALE},{117 * SCALE}", geometry)

    def test_a_click_plays_the_key_painted_under_the_pointer(self):
        # Painted first: a busy machine may map the window before its first paint.
        screen = wait_until(self.painted, 10)
        self.assertTrue(screen, "the keyboard was not painted")
        try:
            for name, point, colour, _ in CLICKS:
                self.assertEqual(pixel(screen, point), colour, name)
        finally:
            screen.remove()

        for name, point, _, root in CLICKS:
            with self.subTest(name):
                start = len(self.program.packed())
                recorder = self.start_sink_recorder() if root is not None else None
                xdotool("mousemove", *on_screen(point), "mousedown", "1")
                time.sleep(0.3)
                xdotool("mouseup", "1")
                if root is None:
                    time.sleep(0.5)
                    self.assertEqual(self.program.packed()[start:], [], name)
                    continue
                self.assertTrue(wait_until(lambda: len(self.program.packed()) - start >= 8, 3),
                                name)
                time.sleep(0.2)
                samples = recorder.stop()
                sent = self.program.packed()[start:]
                first_on = next(m for m in sent if is_note_on(m))
                self.assertEqual((first_on >> 8) & 0x7F, root, name)
                self.assertGreater(peak(samples), 1000, f"{name}: nothing was heard")

    def painted(self):
        screen = Screen()
        if pixel(screen, (18, 500)) == WHITE and pixel(screen, (60, 300)) == BLACK:
            return screen
        screen.remove()
        return None


if __name__ == "__main__":
    unittest.main()
