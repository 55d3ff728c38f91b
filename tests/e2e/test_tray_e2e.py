"""The notification-area icon of the real program, with trayer as the notification area and
openbox as the window manager (minimising needs one)."""

import re
import subprocess
import tempfile
import time
import unittest

from lumeko_e2e import (ProgramTestCase, open_display, open_file_menu_with_mouse,
                        visible_windows, wait_until, xdotool)

# A window line of `xwininfo -tree`: id, name, class, size and absolute position.
TREE_LINE = re.compile(r'^\s*(0x[0-9a-f]+) "[^"]*": \("([^"]*)" "[^"]*"\)\s+(\d+)x(\d+)\S*\s+\+(-?\d+)\+(-?\d+)')


def notification_area_running():
    """Whether a notification area owns the system tray selection of screen 0."""
    try:
        with open_display(timeout=0.5) as (lib, display):
            selection = lib.XInternAtom(display, b"_NET_SYSTEM_TRAY_S0", False)
            return lib.XGetSelectionOwner(display, selection) != 0
    except RuntimeError:
        return False


def run(*args):
    return subprocess.run(list(args), capture_output=True, text=True).stdout


def tray_icon():
    """The program's icon window inside trayer's panel: (id, centre x, centre y), or None."""
    for panel in xdotool("search", "--class", "trayer").split():
        for line in run("xwininfo", "-tree", "-id", panel).splitlines():
            match = TREE_LINE.match(line)
            if match and match.group(2) == "lumeko":
                width, height = int(match.group(3)), int(match.group(4))
                x, y = int(match.group(5)), int(match.group(6))
                return match.group(1), x + width // 2, y + height // 2
    return None


def window_state(window):
    """"Normal" or "Iconic", as the window manager set WM_STATE."""
    out = run("xprop", "-id", str(window), "WM_STATE")
    match = re.search(r"window state: (\w+)", out)
    return match.group(1) if match else ""


def active_window():
    return xdotool("getactivewindow").strip()


def exit_by_file_menu(program):
    """Opens 文件(&F) with the mouse, then 退出(&E)."""
    xdotool("windowactivate", "--sync", program.window)
    open_file_menu_with_mouse(program.window)
    xdotool("key", "e")


def geometry(window):
    return xdotool("getwindowgeometry", window)


class TrayIcon(ProgramTestCase):
    """openbox and trayer run for the whole class: Xvfb resets itself whenever its last client
    disconnects, and a connection made during the reset fails."""

    @classmethod
    def setUpClass(cls):
        cls.helpers = []
        cls.helper_log = tempfile.TemporaryFile(mode="w+")
        try:
            cls.start_helper(lambda: "window id" in run("xprop", "-root",
                                                        "_NET_SUPPORTING_WM_CHECK"),
                             "openbox", "--sm-disable")
            # trayer docks itself through the window manager: it starts once openbox runs.
            cls.start_helper(notification_area_running, "trayer", "--edge", "bottom", "--align",
                             "right", "--widthtype", "request", "--height", "24",
                             "--SetDockType", "true", "--expand", "false", "--transparent",
                             "false")
        except Exception:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        for helper in reversed(cls.helpers):
            helper.terminate()
            helper.wait(timeout=5)
        cls.helper_log.close()

    @classmethod
    def start_helper(cls, running, *args):
        """Starts a helper program, again if it fails at once, until `running` holds."""
        for _ in range(5):
            helper = subprocess.Popen(list(args), stdout=cls.helper_log, stderr=cls.helper_log)
            cls.helpers.append(helper)
            if wait_until(lambda: running() or helper.poll() is not None, 10) and running():
                return
            if helper.poll() is None:
                break
            time.sleep(0.5)
        cls.helper_log.seek(0)
        raise AssertionError(f"{args[0]} did not start: {cls.helper_log.read()}")

    def start_program(self):
        program = self.start_showing()
        icon = wait_until(tray_icon, 10)
        self.assertTrue(icon, "no icon in the notification area")
        return program, icon

    def open_tray_menu(self, icon):
        before = visible_windows()
        xdotool("mousemove", icon[1], icon[2], "click", "3")
        popup = wait_until(lambda: visible_windows() - before, 5)
        self.assertTrue(popup, "the tray menu did not open")

    def test_icon_shows_while_the_program_runs(self):
        program, _ = self.start_program()
        exit_by_file_menu(program)
        code, _, err = program.wait(timeout=5)
        self.assertEqual(code, 0, err)
        self.assertTrue(wait_until(lambda: tray_icon() is None, 5), "the icon stayed after the end")

    def test_left_click_restores_the_minimised_window(self):
        program, icon = self.start_program()
        window = program.window
        self.assertTrue(wait_until(lambda: window_state(window) == "Normal", 5))
        placed = geometry(window)

        # A click while the window is open changes nothing.
        xdotool("mousemove", icon[1], icon[2], "click", "1")
        time.sleep(0.5)
        self.assertEqual(window_state(window), "Normal")
        self.assertEqual(geometry(window), placed)

        xdotool("windowminimize", window)
        self.assertTrue(wait_until(lambda: window_state(window) == "Iconic", 5),
                        "the window manager did not minimise the window")
        xdotool("mousemove", icon[1], icon[2], "click", "1")
        self.assertTrue(wait_until(lambda: window_state(window) == "Normal", 5),
                        "the window did not come back")
        self.assertTrue(wait_until(lambda: active_window() == window, 5),
                        "the window did not get the focus")
        self.assertEqual(geometry(window), placed)

    def test_tray_menu_exit_ends_the_program_as_the_file_menu_exit_does(self):
        by_file_menu, _ = self.start_program()
        time.sleep(0.5)
        exit_by_file_menu(by_file_menu)
        file_code, _, file_err = by_file_menu.wait(timeout=5)
        self.assertEqual(file_code, 0, file_err)
        self.assertTrue(wait_until(lambda: tray_icon() is None, 5))

        by_tray, icon = self.start_program()
        time.sleep(0.5)
        # 什么都不做(&T) closes the menu and nothing else happens.
        self.open_tray_menu(icon)
        xdotool("key", "t")
        time.sleep(0.5)
        self.assertIsNone(by_tray.process.poll(), "什么都不做 ended the program")
        self.assertTrue(by_tray.wait_for_window(timeout=2))

        self.open_tray_menu(icon)
        xdotool("key", "f")
        tray_code, _, tray_err = by_tray.wait(timeout=5)
        self.assertEqual(tray_code, 0, tray_err)
        self.assertTrue(wait_until(lambda: tray_icon() is None, 5), "the icon stayed")
        # The same messages reached the synthesizer from start to end.
        self.assertEqual(by_tray.packed(), by_file_menu.packed())
        self.assertTrue(by_tray.packed())


if __name__ == "__main__":
    unittest.main()
