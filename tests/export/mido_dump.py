"""Prints a MIDI file as mido reads it: one header line, then one line per message with
its absolute tick. Used by test_midi_file_readers."""

import sys

import mido

midi = mido.MidiFile(sys.argv[1])
print("header", midi.type, midi.ticks_per_beat, len(midi.tracks))
tick = 0
for message in midi.tracks[0]:
    tick += message.time
    if message.type in ("note_on", "note_off"):
        print(tick, message.type, message.channel, message.note, message.velocity)
    elif message.type == "control_change":
        print(tick, "control_change", message.channel, message.control, message.value)
    elif message.type == "program_change":
        print(tick, "program_change", message.channel, message.program, 0)
    elif message.type == "set_tempo":
        print(tick, "set_tempo", message.tempo)
    elif message.type == "end_of_track":
        print(tick, "end_of_track")
    else:
        print(tick, "unexpected", message.type)
