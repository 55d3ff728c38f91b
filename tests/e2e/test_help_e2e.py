"""The installed program (cmake --install into a folder whose path has a blank): its layout,
and the Help and System menus opening the read-me, the about box and the mixer. Fake
xdg-open and mixer programs on the search path record how they were started."""

import filecmp
import os
import shutil
import stat
import subprocess
import tempfile
import time
import unittest

import lumeko_e2e
from lumeko_e2e import (ERROR_TITLE, HELP_MENU, SYSTEM_MENU, ProgramTestCase, dismiss_box,
                        find_visible_window, open_file_menu_with_mouse, wait_for_visible_window,
                        wait_until, xdotool)

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD_DIR = os.environ.get("LUMEKO_BUILD_DIR", "")
README = "Lumeko说明.txt"
# The read-me of the English interface, beside the Chinese one.
README_EN = "Lumeko-ReadMe.txt"

# Records its arguments, one per line, in the file named by LUMEKO_FAKE_LOG.
FAKE_PROGRAM = """#!/bin/sh
for argument in "$0" "$@"; do printf '%s\\n' "$argument"; done > "$LUMEKO_FAKE_LOG.part"
/bin/mv "$LUMEKO_FAKE_LOG.part" "$LUMEKO_FAKE_LOG"
"""


def choose_menu_item(window, titles_right_of_file, mnemonic):
    """Opens 文件(&F) with the mouse, moves right to the wanted menu, types the mnemonic."""
    open_file_menu_with_mouse(window)
    for _ in range(titles_right_of_file):
        xdotool("key", "Right")
        time.sleep(0.1)
    xdotool("key", mnemonic)


@unittest.skipUnless(BUILD_DIR, "LUMEKO_BUILD_DIR names the build to install")
class InstalledProgram(ProgramTestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="lumeko-install-")
        cls.prefix = os.path.join(cls.root, "my programs")
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", cls.prefix], check=True,
                       capture_output=True)
        cls.program_dir = os.path.join(cls.prefix, "lib", "lumeko")
        cls.fake_bin = os.path.join(cls.root, "fake bin")
        os.makedirs(cls.fake_bin)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def setUp(self):
        super().setUp()
        self.fake_log = os.path.join(self.root, "started.txt")
        if os.path.exists(self.fake_log):
            os.unlink(self.fake_log)
        for name in os.listdir(self.fake_bin):
            os.unlink(os.path.join(self.fake_bin, name))
        # The installed program runs with only the fakes on its search path, so that no real
        # mixer or editor can start.
        wrapper = os.path.join(self.root, "run-installed")
        with open(wrapper, "w", encoding="utf-8") as script:
            script.write(f"""#!/bin/sh
export PATH='{self.fake_bin}'
export LUMEKO_FAKE_LOG='{self.fake_log}'
exec '{os.path.join(self.prefix, "bin", "lumeko")}' "$@"
""")
        os.chmod(wrapper, stat.S_IRWXU)
        self.saved_program = lumeko_e2e.PROGRAM
        lumeko_e2e.PROGRAM = wrapper

    def tearDown(self):
        super().tearDown()
        lumeko_e2e.PROGRAM = self.saved_program

    def add_fake(self, name, status=0):
        path = os.path.join(self.fake_bin, name)
        with open(path, "w", encoding="utf-8") as fake:
            fake.write(FAKE_PROGRAM + f"exit {status}\n")
        os.chmod(path, stat.S_IRWXU)

    def started_with(self):
        with open(self.fake_log, encoding="utf-8") as log:
            return log.read().splitlines()

    def assert_menu_item_shows_box(self, menu, mnemonic, title):
        """Chooses a menu item of a fresh program: a box of this title shows and closes on
        Return, and the program then closes cleanly."""
        program = self.start_showing()
        choose_menu_item(program.window, menu, mnemonic)
        box = wait_for_visible_window(title, 10)
        self.assertTrue(box, f"no window \"{title}\"")
        xdotool("key", "--window", box, "Return")
        self.assertTrue(wait_until(lambda: find_visible_window(title) is None, 5))
        self.assert_closes_cleanly(program)

    def test_layout(self):
        link = os.path.join(self.prefix, "bin", "lumeko")
        self.assertEqual(os.readlink(link), "../lib/lumeko/lumeko")
        self.assertTrue(os.access(os.path.join(self.program_dir, "lumeko"), os.X_OK))
        for readme in (README, README_EN):
            self.assertTrue(filecmp.cmp(os.path.join(self.program_dir, readme),
                                        os.path.join(SOURCE_DIR, "resources", readme),
                                        shallow=False), readme)
        # Qt's own Chinese texts travel with the program.
        self.assertTrue(os.path.isfile(
            os.path.join(self.program_dir, "translations", "qtbase_zh_CN.qm")))
        songs = os.path.join(self.program_dir, "录制")
        self.assertTrue(os.path.isdir(songs))
        shipped = os.path.join(SOURCE_DIR, "resources", "录制")
        if os.path.isdir(shipped):
            self.assertEqual(sorted(os.listdir(songs)), sorted(os.listdir(shipped)))
        share = os.path.join(self.prefix, "share")
        self.assertTrue(os.path.isfile(os.path.join(share, "applications", "lumeko.desktop")))
        for size in ("16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "96x96", "128x128",
                     "256x256"):
            self.assertTrue(os.path.isfile(
                os.path.join(share, "icons", "hicolor", size, "apps", "lumeko.png")), size)
        self.assertTrue(os.path.isfile(
            os.path.join(share, "icons", "hicolor", "scalable", "apps", "lumeko.svg")))
        # Recordings open with the program from a file manager.
        with open(os.path.join(share, "applications", "lumeko.desktop"), encoding="utf-8") as f:
            entry = f.read().splitlines()
        self.assertIn("MimeType=application/x-lumeko-recording;", entry)
        self.assertIn("Exec=lumeko %f", entry)
        with open(os.path.join(share, "mime", "packages", "lumeko.xml"), encoding="utf-8") as f:
            mime = f.read()
        self.assertIn('type="application/x-lumeko-recording"', mime)
        self.assertIn('<glob pattern="*.vrk"/>', mime)
        validate = shutil.which("desktop-file-validate")
        if validate:
            result = subprocess.run([validate, os.path.join(share, "applications",
                                                            "lumeko.desktop")],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_read_me_opens_whole_path_in_the_text_editor(self):
        # The Chinese read-me from 帮助(&H) > 功能介绍(&N), and the English one from
        # Help > Read Me in the English interface.
        for readme, mnemonic, args in ((README, "n", ()), (README_EN, "r", ("--language", "en"))):
            self.add_fake("xdg-open")
            if os.path.exists(self.fake_log):
                os.unlink(self.fake_log)
            program = self.start_showing(*args)
            choose_menu_item(program.window, HELP_MENU, mnemonic)
            self.assertTrue(wait_until(lambda: os.path.exists(self.fake_log), 10),
                            f"the editor was not started for {readme}")
            program_dir = os.path.realpath(self.program_dir)
            self.assertEqual(self.started_with(),
                             [os.path.join(self.fake_bin, "xdg-open"),
                              os.path.join(program_dir, readme)])
            self.assert_closes_cleanly(program)

    def test_read_me_that_nothing_can_show_is_reported(self):
        # No opener on the search path at all, then one that finds no program for the file
        # (xdg-open's status 3).
        for fake_status in (None, 3):
            if fake_status is not None:
                self.add_fake("xdg-open", fake_status)
            program = self.start_showing()
            choose_menu_item(program.window, HELP_MENU, "n")  # 帮助(&H) > 功能介绍(&N)
            box = wait_for_visible_window("Lumeko", 10)
            self.assertTrue(box, f"no message (opener status {fake_status})")
            self.assertTrue(dismiss_box(box, "Lumeko"))
            self.assert_closes_cleanly(program)

    def test_about_box(self):
        # 帮助(&H) > 关于...(&G)
        self.assert_menu_item_shows_box(HELP_MENU, "g", "关于Lumeko...")

    def test_mixer_missing_shows_the_message(self):
        # 系统(&X) > 打开系统音量(&D)
        self.assert_menu_item_shows_box(SYSTEM_MENU, "d", ERROR_TITLE)

    def test_mixer_found_on_the_search_path_starts(self):
        self.add_fake("pavucontrol")
        program = self.start_showing()
        choose_menu_item(program.window, SYSTEM_MENU, "d")
        self.assertTrue(wait_until(lambda: os.path.exists(self.fake_log), 10),
                        "the mixer was not started")
        self.assertEqual(self.started_with(), [os.path.join(self.fake_bin, "pavucontrol")])
        time.sleep(0.5)
        self.assertIsNone(find_visible_window(ERROR_TITLE))
        self.assert_closes_cleanly(program)


if __name__ == "__main__":
    unittest.main()
