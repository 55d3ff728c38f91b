"""lumeko-vrk from-midi then events on a Standard MIDI File written by another program
(mido): a melody with a chord, a tempo change in the conductor track, and drums."""

import os
import subprocess
import tempfile
import unittest

import mido

VRK = os.environ["LUMEKO_VRK"]


def write_song(path):
    song = mido.MidiFile(type=1, ticks_per_beat=480)
    conductor = mido.MidiTrack([
        mido.MetaMessage("set_tempo", tempo=500000, time=0),
        # From the third beat on, one beat a second.
        mido.MetaMessage("set_tempo", tempo=1000000, time=960),
    ])
    melody = mido.MidiTrack([
        mido.MetaMessage("track_name", name="Melody"),
        mido.Message("program_change", channel=0, program=0),
        mido.Message("note_on", channel=0, note=60, velocity=80, time=0),
        mido.Message("note_off", channel=0, note=60, time=480),
        # A chord whose notes start 20 ms apart (24 ticks at 120 bpm is 25 ms; 19 is less).
        mido.Message("note_on", channel=0, note=67, velocity=80, time=0),
        mido.Message("note_on", channel=0, note=64, velocity=80, time=19),
        mido.Message("note_off", channel=0, note=67, time=461),
        mido.Message("note_off", channel=0, note=64, time=0),
        # Legato at the slower tempo, the first note held into the second (an overlap).
        mido.Message("note_on", channel=0, note=72, velocity=80, time=0),
        mido.Message("note_on", channel=0, note=74, velocity=80, time=240),
        mido.Message("note_off", channel=0, note=72, time=240),
        mido.Message("note_off", channel=0, note=74, time=0),
    ])
    drums = mido.MidiTrack([
        mido.Message("note_on", channel=9, note=36, velocity=100, time=0),
        mido.Message("note_on", channel=9, note=36, velocity=0, time=240),
    ])
    song.tracks.extend([conductor, melody, drums])
    song.save(path)


def vrk(*args):
    return subprocess.run([VRK, *args], capture_output=True, text=True, timeout=30)


class FromMidiThenEvents(unittest.TestCase):
    def test_events_of_the_melody(self):
        with tempfile.TemporaryDirectory() as folder:
            midi = os.path.join(folder, "song.mid")
            recording = os.path.join(folder, "song.vrk")
            write_song(midi)

            parts = vrk("parts", midi)
            self.assertEqual(parts.returncode, 0, parts.stderr)
            self.assertEqual(parts.stdout.splitlines()[1:], [
                "1\tMelody\t1\t大钢琴\t5\t60\t74\t2\tkeys",
                "2\t\t10\t打击\t1\t36\t36\t1\taccompaniment",
            ])

            made = vrk("from-midi", midi, recording)
            self.assertEqual(made.returncode, 0, made.stderr)
            events = vrk("events", recording)
            self.assertEqual(events.returncode, 0, events.stderr)
            self.assertEqual(events.stdout.splitlines(), [
                "0.000000 24",     # C4 at 0 s, key 24 at octave 0
                "0.500000 9999",
                "0.000000 28",     # the chord at 0.5 s, lowest first
                "0.000000 31",
                "0.500000 9999",   # ends at beat 2 (1.0 s)
                "0.000000 36",     # beat 2 at 60 bpm from here: 0.5 s a half beat
                "0.500000 9999",   # released just before the next press
                "0.000000 38",
                "0.500000 9999",
            ])

    def test_invalid_file_is_refused_with_the_reason(self):
        with tempfile.TemporaryDirectory() as folder:
            midi = os.path.join(folder, "bad.mid")
            with open(midi, "wb") as file:
                file.write(b"MThd\0\0\0\6\0\1\0\1\1\xe0MTrk\0\0\1\0")
            run = vrk("from-midi", midi, os.path.join(folder, "out.vrk"))
            self.assertEqual(run.returncode, 1)
            self.assertIn("不是有效的MIDI文件：第1音轨的长度超出文件末尾", run.stderr)
            self.assertFalse(os.path.exists(os.path.join(folder, "out.vrk")))


if __name__ == "__main__":
    unittest.main()
