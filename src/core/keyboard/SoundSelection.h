#pragma once

#include "core/midi/Chords.h"

namespace lumeko {

// What the user has selected for the keys to sound: the channel, the octave and the chord
// type. The sound controls own it (SoundControls::selection()); the note engine reads it at
// every press, and an export takes it once.
struct SoundSelection {
    int channel = 0;
    int octaveOffset = 0; // in semitones, a multiple of 12
    chords::ChordType chordType = chords::ChordType::SingleNote;

    friend bool operator==(const SoundSelection&, const SoundSelection&) = default;
};

} // namespace lumeko
