"""What a user meets of the program's texts and command line: help without a display, Qt's
own texts in Chinese whatever the system's language, a file named on the command line."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

import lumeko_e2e
from lumeko_e2e import (ProgramTestCase, find_visible_window, wait_for_visible_window, wait_until,
                        xdotool)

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
    def about_box(self, title, mnemonic, *args):
        program = self.start_showing(*args, env_update=ENGLISH_SYSTEM)
        xdotool("windowfocus", "--sync", program.window)
        # F10 opens 文件(&F); 帮助(&H) is five menus to the right, holding 关于...(&G).
        xdotool("key", "F10")
        time.sleep(0.3)
        for _ in range(5):
            xdotool("key", "Right")
            time.sleep(0.1)
        xdotool("key", mnemonic)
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

    def test_the_english_interface_on_request(self):
        program = self.start_showing("--language", "en")
        shots = os.environ.get("LUMEKO_E2E_SHOTS")
        if shots:
            time.sleep(0.5)
            subprocess.run(["import", "-window", "root", os.path.join(shots, "english.png")],
                           check=True)
        # The recording button 播放文件 reads "Play File"; the open dialog it opens is titled
        # "Recording", and a missing file gets the English message.
        xdotool("mousemove", CLIENT[0] + PLAY_FILE_BUTTON[0], CLIENT[1] + PLAY_FILE_BUTTON[1],
                "click", "1")
        dialog = wait_for_visible_window("Recording", 10)
        self.assertTrue(dialog, "the open dialog did not appear")
        self.assertTrue(wait_until(lambda: xdotool("key", "--window", dialog, "Escape") is None
                                   or not wait_for_visible_window("Recording", 0), 5, 0.3))
        program.close_window()
        self.assertEqual(program.wait(5)[0], 0)

    def test_the_about_box_button_reads_chinese_on_an_english_system(self):
        # The English interface shows Qt's "OK" on the same button: the Chinese one
        # differs (确定, as the screenshots show).
        chinese = self.about_box(ABOUT_TITLE, "g")
        english = self.about_box(ABOUT_TITLE_EN, "a", "--language", "en")
        self.assertNotEqual(chinese, english)



# Where the window places its client area on the screen (no window manager under Xvfb).
CLIENT = (146, 140)
PLAY_FILE_BUTTON = (614, 308)
C_MAJOR_7TH = [36, 40, 43, 47]
# Key C held 0.3 s, then every key released: a GBK text file as the program saves them.
SONG = "琴键倍数:1\r\n0.100 , C    | 0.300 , 抬起 | \r\n\r\n".encode("gbk")


def note_ons(program):
    return [(m >> 8) & 0x7F for m in program.packed() if m & 0xF0 == 0x90 and m >> 16]


class Files(ProgramTestCase):
    def write_song(self, folder, name_bytes):
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(os.fsencode(folder), name_bytes)
        with open(path, "wb") as song:
            song.write(SONG)
        return path

    def wait_for_missing_file_message(self, program):
        box = wait_for_visible_window("Lumeko", 10)
        self.assertTrue(box, "no message box")
        self.assertIsNone(program.process.poll())
        self.assertTrue(wait_until(lambda: xdotool("key", "--window", box, "Return") is None or
                                   not wait_for_visible_window("Lumeko", 0), 5, 0.3))

    def test_a_file_named_on_the_command_line_plays_at_start(self):
        workdir = tempfile.mkdtemp(prefix="lumeko-e2e-")
        path = self.write_song(workdir, "歌.vrk".encode())
        program = self.start_showing(os.fsdecode(path), workdir=workdir)
        self.assertTrue(wait_until(lambda: note_ons(program)[-4:] == C_MAJOR_7TH, 10),
                        note_ons(program))
        program.close_window()
        self.assertEqual(program.wait(5)[0], 0)

        missing = self.start_showing(os.path.join(workdir, "没有.vrk"))
        self.wait_for_missing_file_message(missing)
        self.assertEqual(note_ons(missing), [])

    def test_a_typed_name_that_does_not_exist_gets_the_programs_own_message(self):
        program = self.start_showing()
        xdotool("mousemove", CLIENT[0] + PLAY_FILE_BUTTON[0], CLIENT[1] + PLAY_FILE_BUTTON[1],
                "click", "1")
        dialog = wait_for_visible_window("录制文件", 10)
        self.assertTrue(dialog, "the open dialog did not appear")
        xdotool("windowfocus", "--sync", dialog)
        time.sleep(0.3)
        xdotool("type", "--delay", "10", os.path.join(program.workdir, "gone.vrk"))
        xdotool("key", "Return")
        self.wait_for_missing_file_message(program)

    def test_a_song_whose_name_is_in_gbk_bytes_is_listed_and_plays(self):
        # The program beside a recordings folder holding only a GBK-named song.
        folder = tempfile.mkdtemp(prefix="lumeko-gbk-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        program_copy = os.path.join(folder, "lumeko")
        shutil.copy2(lumeko_e2e.PROGRAM, program_copy)
        self.write_song(os.path.join(folder, "录制"), "两只老虎.vrk".encode("gbk"))
        saved, lumeko_e2e.PROGRAM = lumeko_e2e.PROGRAM, program_copy
        try:
            program = self.start_showing()
        finally:
            lumeko_e2e.PROGRAM = saved
        wait_until(lambda: len(program.packed()) >= 113, 5)
        xdotool("windowfocus", "--sync", program.window)
        # F10 opens 文件(&F); 曲目列表(&Q) is four menus to the right; its first item is the song.
        xdotool("key", "F10")
        time.sleep(0.3)
        for _ in range(4):
            xdotool("key", "Right")
            time.sleep(0.1)
        time.sleep(0.3)
        xdotool("key", "Return")
        self.assertTrue(wait_until(lambda: note_ons(program)[-4:] == C_MAJOR_7TH, 10),
                        "the song did not play")
        self.assertIsNone(find_visible_window("Lumeko"), "the song was not found")


if __name__ == "__main__":
    unittest.main()
