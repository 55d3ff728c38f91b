"""Start-up and shutdown of the real program with the real built-in synthesizer, and the
answers to a command line it cannot follow."""

import os
import shutil
import stat
import subprocess
import tempfile
import unittest

import lumeko_e2e
from lumeko_e2e import (ERROR_TITLE, MAIN_TITLE, ProgramTestCase, dismiss_box, find_visible_window,
                        start_up_messages, wait_until)

# Folders of the system's SoundFonts, which the program searches.
SYSTEM_SOUNDFONT_FOLDERS = ("/usr/share/sounds", "/usr/share/soundfonts")


def program_without_soundfonts():
    """A script that starts a copy of the program (no soundfonts/ folder beside it) where the
    system's SoundFont folders look empty, in a mount namespace of its own; with its folder.
    None where the system allows no such namespace."""
    if subprocess.run(["unshare", "--user", "--map-root-user", "--mount", "true"],
                      capture_output=True).returncode != 0:
        return None
    folder = tempfile.mkdtemp(prefix="lumeko-e2e-")
    copy = os.path.join(folder, "lumeko")
    shutil.copy2(lumeko_e2e.PROGRAM, copy)
    hide = "; ".join(f'[ -d {f} ] && mount -t tmpfs none {f}' for f in SYSTEM_SOUNDFONT_FOLDERS)
    script = os.path.join(folder, "run-without-soundfonts")
    with open(script, "w", encoding="utf-8") as out:
        out.write("#!/bin/sh\n"
                  "exec unshare --user --map-root-user --mount sh -c "
                  f"'{hide}; exec \"$0\" \"$@\"' '{copy}' \"$@\"\n")
    os.chmod(script, stat.S_IRWXU)
    return folder, script


def without_display():
    return {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}


class OptionErrorsWithoutDisplay(unittest.TestCase):
    def test_every_option_error_is_answered_before_the_window_system_is_needed(self):
        for options, expected in (
                (["--bogus"], "Unknown option 'bogus'."),
                (["--soundfont"], "Missing value after '--soundfont'."),
                (["a.vrk", "b.vrk"], "Only one file can be played at start.")):
            done = subprocess.run([lumeko_e2e.PROGRAM, *options], env=without_display(),
                                  capture_output=True, text=True, timeout=20)
            self.assertEqual(done.returncode, 2, f"{options}: {done.stderr}")
            self.assertIn(expected, done.stderr)


class StartUpAndShutdown(ProgramTestCase):
    def test_window_opens_with_presets_and_start_instrument_then_closes_cleanly(self):
        program = self.start_showing()
        expected = start_up_messages()
        self.assertTrue(wait_until(lambda: len(program.packed()) >= len(expected), 5))
        self.assertEqual(program.packed()[: len(expected)], expected)

        program.close_window()
        code, _, err = program.wait(timeout=3)
        self.assertEqual(code, 0, err)
        # Whatever MIDI and audio systems the machine lacks, the libraries keep quiet.
        self.assertEqual(err, "")

    def test_verbose_lets_the_libraries_speak(self):
        # The ALSA library and RtMidi report a machine without a sequencer.
        if os.path.exists("/dev/snd/seq"):
            self.skipTest("this machine has an ALSA sequencer")
        program = self.start_showing("--verbose")
        program.close_window()
        code, _, err = program.wait(timeout=3)
        self.assertEqual(code, 0, err)
        self.assertNotEqual(err, "")

    def test_no_device_shows_the_message_and_no_window(self):
        # No SoundFont found means no built-in synthesizer; the test machine has no MIDI ports.
        found = program_without_soundfonts()
        if found is None:
            self.skipTest("the system allows no mount namespace to hide its SoundFonts in")
        folder, script = found
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        program = self.start_showing("--language", "en", title=ERROR_TITLE, soundfont=None,
                                     program=script)
        self.assertIsNone(find_visible_window(MAIN_TITLE))
        dismiss_box(program.window, ERROR_TITLE, program)
        code, _, err = program.wait(timeout=5)
        self.assertEqual(code, 1, err)

    def test_a_missing_soundfont_given_on_the_command_line_is_named(self):
        missing = "/no/such.sf2"
        program = self.start_showing("--language", "en", title=ERROR_TITLE, soundfont=missing)
        self.assertIsNone(find_visible_window(MAIN_TITLE))
        shots = os.environ.get("LUMEKO_E2E_SHOTS")
        if shots:
            subprocess.run(["import", "-window", "root",
                            os.path.join(shots, "missing-soundfont.png")], check=True)
        dismiss_box(program.window, ERROR_TITLE, program)
        code, _, err = program.wait(timeout=5)
        self.assertEqual(code, 1, err)
        self.assertIn(f"Unable to load the SoundFont {missing}: the file does not exist.", err)
        self.assertNotIn("midi output devices", err)

    def test_synth_without_audio_output_shows_the_open_error(self):
        program = self.start_showing("--audio-driver", "no-such-driver", title=ERROR_TITLE)
        dismiss_box(program.window, ERROR_TITLE, program)
        code, _, _ = program.wait(timeout=5)
        self.assertNotEqual(code, 0)
        self.assertEqual(program.packed(), [])


if __name__ == "__main__":
    unittest.main()
