/*
 * Computes the MIDI notes that one key press starts.
 */
#include "core/midi/KeyNotes.h"

#include "core/midi/Chords.h"

namespace lumeko::chords {

KeyNotes keyNotes(int keyIndex, int octaveOffset, ChordType chordType) {
    KeyNotes notes;
    const int root = LowestKeyNote + keyIndex + octaveOffset;
    for (const int interval : intervals(chordType)) {
        const int note = root + interval;
        // Key 43 at octave offset 48 has root 127, so a Major chord keeps only the root.
        if (note >= 0 && note <= HighestNote && notes.size() < KeyNotes::Capacity)
            notes.push_back(note);
    }
    return notes;
}

} // namespace lumeko::chords
