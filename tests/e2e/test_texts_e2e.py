"""What a user meets of the program's texts and command line: help without a display, Qt's
own texts in Chinese whatever the system's language, a file named on the command line."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

import lumeko_e2e
from lumeko_e2e import (HELP_MENU, MAIN_TITLE_AFTER_A_KEY, SONG_LIST_MENU, ProgramTestCase,
                        focus_window, choose_from_menu, click_client, copy_program_with_song,
                        dismiss_box, find_visible_window, is_note_on, type_file_name,
                        wait_for_visible_window, wait_until, xdotool)

ABOUT_TITLE = "关于Lumeko..."
# A system whose language is English (and whose C library still reads UTF-8).
ENGLISH_SYSTEM = {"LC_ALL": "C.UTF-8", "LANG": "en_US.UTF-8", "LANGUAGE": "en"}
ABOUT_TITLE_EN = "About Lumeko..."
# The recording button 播放文件 in the window's client area.
PLAY_FILE_BUTTON = (614, 308)
C_MAJOR_7TH = [36, 40, 43, 47]
# Key C held 0.3 s, then every key released: a GBK text file as the program saves them.
SONG = "琴键倍数:1\r\n0.100 , C    | 0.300 , 抬起 | \r\n\r\n".encode("gbk")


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
    def test_help_version_and_a_bad_language_are_answered_without_an_x_server(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        for options, status, expected in (
                (["--help"], 0, "Usage: lumeko [options] [FILE]"),
                (["--version"], 0, "Lumeko 8.3.0"),
                (["--language", "fr"], 2, 'Unknown language "fr": zh or en.')):
            done = subprocess.run([lumeko_e2e.PROGRAM, *options], env=env, capture_output=True,
                                  text=True, timeout=20)
            self.assertEqual(done.returncode, status, done.stderr)
            self.assertIn(expected, done.stdout + done.stderr)


class QtTextsInChinese(ProgramTestCase):
    def about_box(self, title, mnemonic, *args):
        program = self.start_showing(*args, env_update=ENGLISH_SYSTEM)
        focus_window(program.window)
        choose_from_menu(HELP_MENU, mnemonic)  # 帮助(&H) > 关于...(&G)
        box = wait_for_visible_window(title, 10)
        self.assertTrue(box, "the about box did not open")
        time.sleep(0.5)
        # LUMEKO_E2E_SHOTS names a folder that keeps the screenshots for a look.
        shots = os.environ.get("LUMEKO_E2E_SHOTS")
        corner = button_corner_of(
            box, shots and os.path.join(shots, f"about{''.join(args) or '-zh'}.png"))
        self.assertTrue(dismiss_box(box, title))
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
        click_client(*PLAY_FILE_BUTTON)
        dialog = wait_for_visible_window("Recording", 10)
        self.assertTrue(dialog, "the open dialog did not appear")
        self.assertTrue(dismiss_box(dialog, "Recording", key="Escape"))
        self.assert_closes_cleanly(program)

    def test_the_about_box_button_reads_chinese_on_an_english_system(self):
        # The English interface shows Qt's "OK" on the same button: the Chinese one
        # differs (确定, as the screenshots show).
        chinese = self.about_box(ABOUT_TITLE, "g")
        english = self.about_box(ABOUT_TITLE_EN, "a", "--language", "en")
        self.assertNotEqual(chinese, english)



def note_ons(program):
    return [(m >> 8) & 0x7F for m in program.packed() if is_note_on(m)]


class Files(ProgramTestCase):
    def wait_for_missing_file_message(self, program):
        box = wait_for_visible_window("Lumeko", 10)
        self.assertTrue(box, "no message box")
        self.assertIsNone(program.process.poll())
        self.assertTrue(dismiss_box(box, "Lumeko"))

    def test_a_file_named_on_the_command_line_plays_at_start(self):
        workdir = tempfile.mkdtemp(prefix="lumeko-e2e-")
        path = os.path.join(workdir, "歌.vrk")
        with open(path, "wb") as song:
            song.write(SONG)
        # The song's first key may sound, and change the title, before the window is found.
        program = self.start_showing(path, workdir=workdir, title=MAIN_TITLE_AFTER_A_KEY)
        self.assertTrue(wait_until(lambda: note_ons(program)[-4:] == C_MAJOR_7TH, 10),
                        note_ons(program))
        self.assert_closes_cleanly(program)

        missing = self.start_showing(os.path.join(workdir, "没有.vrk"))
        self.wait_for_missing_file_message(missing)
        self.assertEqual(note_ons(missing), [])

    def test_a_typed_name_that_does_not_exist_gets_the_programs_own_message(self):
        program = self.start_showing()
        click_client(*PLAY_FILE_BUTTON)
        dialog = wait_for_visible_window("录制文件", 10)
        self.assertTrue(dialog, "the open dialog did not appear")
        type_file_name(dialog, os.path.join(program.workdir, "gone.vrk"))
        self.wait_for_missing_file_message(program)

    def test_a_song_whose_name_is_in_gbk_bytes_is_listed_and_plays(self):
        # The program beside a recordings folder holding only a GBK-named song.
        folder, program_copy = copy_program_with_song("两只老虎.vrk".encode("gbk"), SONG)
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        program = self.start_ready(program=program_copy)
        # The first item of 曲目列表(&Q) is the song.
        choose_from_menu(SONG_LIST_MENU, "Return")
        self.assertTrue(wait_until(lambda: note_ons(program)[-4:] == C_MAJOR_7TH, 10),
                        "the song did not play")
        self.assertIsNone(find_visible_window("Lumeko"), "the song was not found")


if __name__ == "__main__":
    unittest.main()
