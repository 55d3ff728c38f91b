"""MIDI input of the real program from a real port: a JACK server with its dummy back end,
and jack_midiseq playing a looped sequence on a JACK MIDI port, as a keyboard would."""

import os
import signal
import subprocess
import sys
import time
import unittest

from lumeko_e2e import (DEVICE_MENU, MAIN_TITLE_AFTER_A_KEY, JackTestCase, choose_from_menu, click_client,
                        focus_window, wait_until, xdotool)

SOURCE = "lumeko_seq"
# Notes 60 and 62, 0.1 s and 0.05 s long, in a loop of half a second (44100 frames a second).
SEQUENCE = ["22050", "0", "60", "4410", "11025", "62", "2205"]
SOURCE_NOTES = {60, 62}
SOURCE_VELOCITY = 64

NOTE_OFF, NOTE_ON = 0x80, 0x90
SUSTAIN_DOWN, SUSTAIN_UP = 0x7F40B0, 0x0040B0
KEYBOARD = "lumeko_keys"
# The recording buttons 录制开始, 录制结束 and 录制回放, in client coordinates.
RECORD_BUTTON, END_BUTTON, REPLAY_BUTTON = (78, 308), (178, 308), (282, 308)


def note_events(messages):
    """The note-ons and note-offs of a log as (kind, channel, note, velocity); a note-on with
    velocity 0 counts as a note-off."""
    events = []
    for message in messages:
        status, note, velocity = message & 0xFF, (message >> 8) & 0xFF, (message >> 16) & 0xFF
        kind = status & 0xF0
        if kind == NOTE_ON and velocity == 0:
            kind = NOTE_OFF
        if kind in (NOTE_ON, NOTE_OFF):
            events.append((kind, status & 0x0F, note, velocity))
    return events


def sounding(messages):
    """(channel, note) pairs left on at the end of a log."""
    on = {}
    for kind, channel, note, _ in note_events(messages):
        on[(channel, note)] = on.get((channel, note), 0) + (1 if kind == NOTE_ON else -1)
    return {key for key, count in on.items() if count > 0}


class MidiInput(JackTestCase):
    def setUp(self):
        super().setUp()
        self.source = None
        self.addCleanup(self.stop_source)

    def start_ready(self, *args, **kwargs):
        # A note from a source that already plays may sound before the window is found, and
        # changes its title.
        return super().start_ready(*args, title=MAIN_TITLE_AFTER_A_KEY, **kwargs)

    def start_source(self, sequence=SEQUENCE):
        self.source = subprocess.Popen(["jack_midiseq", SOURCE, *sequence], env=self.jack.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.assertTrue(wait_until(lambda: f"{SOURCE}:out" in self.jack.ports(), 10),
                        "jack_midiseq did not register its port")

    def stop_source(self):
        if self.source and self.source.poll() is None:
            self.source.terminate()
            self.source.wait()

    def input_notes(self, program):
        return note_events(program.packed())

    def choose_input(self, program, ups):
        """Opens MIDI设备(&D) and moves up from its end: 1 is the last input port, 2 is 无
        when there is one port."""
        focus_window(program.window)
        choose_from_menu(DEVICE_MENU, *["Up"] * ups, "Return", settle=1.0)

    def assert_nothing_left_sounding(self, program):
        self.assertTrue(wait_until(lambda: not sounding(program.packed()), 5),
                        f"left sounding: {sounding(program.packed())}")

    def assert_input_falls_silent(self, program, quiet=1.2, timeout=10):
        """Waits until the log has not grown for `quiet` seconds (the source plays every
        quarter of a second while it reaches the program), then checks that no note is left
        sounding."""
        deadline = time.monotonic() + timeout
        count, since = len(program.packed()), time.monotonic()
        while time.monotonic() - since < quiet:
            self.assertLess(time.monotonic(), deadline, "notes keep arriving")
            time.sleep(0.05)
            if len(program.packed()) != count:
                count, since = len(program.packed()), time.monotonic()
        self.assertEqual(sounding(program.packed()), set())

    def test_notes_from_the_named_port_play_single_on_channel_0_and_stop_with_the_source(self):
        self.start_source()
        program = self.start_ready("--midi-in", SOURCE)
        self.assertTrue(wait_until(lambda: len(self.input_notes(program)) >= 12, 10),
                        f"notes logged: {self.input_notes(program)}")
        notes = self.input_notes(program)
        self.assertEqual({note for _, _, note, _ in notes}, SOURCE_NOTES,
                         "each input note sounds alone, without the chord of the panel")
        self.assertEqual({channel for _, channel, _, _ in notes}, {0})
        self.assertEqual({velocity for kind, _, _, velocity in notes if kind == NOTE_ON},
                         {SOURCE_VELOCITY})

        # The source may stop in the middle of a note: the program notices that its source
        # has gone (it looks once a second) and stops what it still holds.
        self.stop_source()
        self.assert_input_falls_silent(program, quiet=2.5)
        self.assertIsNone(program.process.poll(), "the program ended")

    def test_a_source_that_ends_in_the_middle_of_a_note_leaves_nothing_sounding(self):
        # Note 60 sounds for all but 10 frames of the loop: the source ends while it sounds.
        self.start_source(["22050", "0", "60", "22040"])
        program = self.start_ready("--midi-in", SOURCE)
        self.assertTrue(wait_until(lambda: sounding(program.packed()) == {(0, 60)}, 10),
                        "note 60 never sounded")
        self.stop_source()
        self.assert_nothing_left_sounding(program)
        self.assertIsNone(program.process.poll(), "the program ended")

    def test_the_menu_offers_the_port_and_none_closes_it(self):
        self.start_source()
        program = self.start_ready()
        time.sleep(1.0)
        self.assertEqual(self.input_notes(program), [], "no input is open at start")

        self.choose_input(program, 1)
        self.assertTrue(wait_until(lambda: len(self.input_notes(program)) >= 4, 10),
                        "the chosen port plays nothing")

        self.choose_input(program, 2)
        self.assert_input_falls_silent(program)
        self.assertIsNone(self.source.poll(),
                          "the source still plays: the silence is the program's")

    def start_keyboard(self):
        keyboard = subprocess.Popen(
            [sys.executable, os.path.join(os.path.dirname(__file__), "jack_midi_source.py"),
             KEYBOARD], env=self.jack.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True)
        def end_keyboard():
            keyboard.kill()
            keyboard.communicate()
        self.addCleanup(end_keyboard)
        self.assertEqual(keyboard.stdout.readline().strip(), "ready")
        self.assertTrue(wait_until(lambda: f"{KEYBOARD}:out" in self.jack.ports(), 10))
        program = self.start_ready("--midi-in", KEYBOARD)
        # jack_lsp -c names the port, then each port connected to it on a line of its own.
        self.assertTrue(wait_until(lambda: len(subprocess.run(
            ["jack_lsp", "-c", f"{KEYBOARD}:out"], env=self.jack.env, capture_output=True,
            text=True).stdout.splitlines()) > 1, 10), "the input never connected")
        return keyboard, program

    def test_a_take_from_the_keyboard_replays_each_note_with_its_velocity_and_release(self):
        keyboard, program = self.start_keyboard()
        click_client(*RECORD_BUTTON)
        time.sleep(0.3)
        start = len(program.packed())
        for note, velocity in ((60, 0x30), (64, 0x70), (67, 0x7F)):
            keyboard.stdin.write(f"90 {note:02x} {velocity:02x}\n")
            keyboard.stdin.flush()
            time.sleep(0.15)
            keyboard.stdin.write(f"80 {note:02x} 40\n")
            keyboard.stdin.flush()
            time.sleep(0.15)
        self.assertTrue(wait_until(lambda: len(note_events(program.packed()[start:])) >= 6, 5))
        played = note_events(program.packed()[start:])
        self.assertEqual([(kind, note, velocity) for kind, _, note, velocity in played
                          if kind == NOTE_ON], [(NOTE_ON, 60, 0x30), (NOTE_ON, 64, 0x70),
                                                (NOTE_ON, 67, 0x7F)])
        click_client(*END_BUTTON)
        time.sleep(0.3)

        start = len(program.packed())
        click_client(*REPLAY_BUTTON)
        self.assertTrue(wait_until(lambda: len(note_events(program.packed()[start:])) >= 6, 5),
                        f"replayed: {note_events(program.packed()[start:])}")
        time.sleep(0.5)
        self.assertEqual(note_events(program.packed()[start:]), played)

    def test_a_keyboard_unplugged_with_its_pedal_down_leaves_nothing_ringing(self):
        keyboard, program = self.start_keyboard()

        # The pedal down, then two notes held under it (an organ rings on while the pedal is).
        keyboard.stdin.write("b0 40 7f\n90 3c 64\n90 40 64\n")
        keyboard.stdin.flush()
        self.assertTrue(wait_until(lambda: sounding(program.packed()) == {(0, 60), (0, 64)}, 10),
                        f"the held notes never sounded: {program.packed()}")
        self.assertIn(SUSTAIN_DOWN, program.packed())

        # Unplugged: the program sees its source gone (it looks once a second).
        keyboard.send_signal(signal.SIGKILL)
        keyboard.wait()
        def after_pedal():
            log = program.packed()
            return log[log.index(SUSTAIN_DOWN):]
        self.assertTrue(wait_until(lambda: SUSTAIN_UP in after_pedal(), 10),
                        "the pedal stays down")
        self.assertEqual(sounding(program.packed()), set())
        self.assertEqual(after_pedal().count(SUSTAIN_UP), 1)
        self.assertIsNone(program.process.poll(), "the program ended")

    def test_a_name_no_port_contains_starts_the_program_without_input(self):
        self.start_source()
        program = self.start_ready("--midi-in", "Lumeko_seq")
        time.sleep(1.5)
        self.assertEqual(self.input_notes(program), [])
        program.close_window()
        status, _, err = program.wait(timeout=10)
        self.assertEqual(status, 0)
        self.assertIn("no MIDI input port's name contains \"Lumeko_seq\"", err)


if __name__ == "__main__":
    unittest.main()
