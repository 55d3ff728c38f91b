"""What a user meets of the program's texts and command line: help without a display, Qt's
own texts in Chinese whatever the system's language, a file named on the command line."""

import os
import subprocess
import tempfile
import time
import unittest

import lumeko_e2e
from lumeko_e2e import ProgramTestCase, wait_for_visible_window, wait_until, xdotool

ABOUT_TITLE = "关于Lumeko..."
# A system whose language is English (and whose C library still reads UTF-8).
ENGLISH_SYSTEM = {"LC_ALL": "C.UTF-8", "LANG": "en_US.UTF-8", "LANGUAGE": "en"}
ABOUT_TITLE_EN = "About Lumeko..."


def button_corner_of(window, keep_as=None):
    """The RGB pixels of the window's bottom-right corner, where a message box has its
    button; the whole window is kept as keep_as (a PNG) when that is given."""
    with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as shot:
        path = shot.name
    try:
        subprocess.run(["import", "-window", str(window), path], check=True)
        if keep_as:
            subprocess.run(["cp", path, keep_as], check=True)
        return subprocess.run(["convert", path, "-gravity", "SouthEast", "-crop", "100x40+0+0",
                               "rgb:-"], capture_output=True, check=True).stdout
    finally:
        os.unlink(path)


class CommandLineWithoutDisplay(unittest.TestCase):
    def test_help_and_version_print_and_end_without_an_x_server(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        for option, expected in (("--help", "Usage: lumeko [options] [FILE]"),
                                 ("--version", "Lumeko 8.3.0")):
            done = subprocess.run([lumeko_e2e.PROGRAM, option], env=env, capture_output=True,
                                  text=True, timeout=20)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertIn(expected, done.stdout)


class QtTextsInChinese(ProgramTestCase):
    def about_box(self, title, *args):
        program = self.start_showing(*args, env_update=ENGLISH_SYSTEM)
        xdotool("windowfocus", "--sync", program.window)
        # F10 opens 文件(&F); 帮助(&H) is five menus to the right; G is 关于...(&G).
        xdotool("key", "F10")
        time.sleep(0.3)
        for _ in range(5):
            xdotool("key", "Right")
            time.sleep(0.1)
        xdotool("key", "g")
        box = wait_for_visible_window(title, 10)
        self.assertTrue(box, "the about box did not open")
        time.sleep(0.5)
        # LUMEKO_E2E_SHOTS names a folder that keeps the screenshots for a look.
        shots = os.environ.get("LUMEKO_E2E_SHOTS")
        corner = button_corner_of(
            box, shots and os.path.join(shots, f"about{''.join(args) or '-zh'}.png"))
        self.assertTrue(wait_until(lambda: xdotool("key", "--window", box, "Return") is None or
                                   not wait_for_visible_window(title, 0), 5, 0.3))
        program.close_window()
        program.wait(5)
        return corner

    def test_the_about_box_button_reads_chinese_on_an_english_system(self):
        # The English interface shows Qt's "OK" on the same button: the Chinese one
        # differs (确定, as the screenshots show).
        chinese = self.about_box(ABOUT_TITLE)
        english = self.about_box(ABOUT_TITLE, "--language", "en")
        self.assertNotEqual(chinese, english)


if __name__ == "__main__":
    unittest.main()
