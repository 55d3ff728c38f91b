#pragma once

#include "core/midi/Chords.h"

#include <array>
#include <cstddef>

namespace lumeko::chords {

// Key index 0 sounds MIDI note 36 at octave 0.
inline constexpr int LowestKeyNote = 36;
inline constexpr int HighestNote = 127;

// The notes one press starts, at most five (the ninth chords), without allocating.
class KeyNotes {
public:
    static constexpr std::size_t Capacity = 5;

    const int* begin() const { return notes_.data(); }
    const int* end() const { return notes_.data() + count_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    int operator[](std::size_t i) const { return notes_[i]; }

    void push_back(int note) { notes_[count_++] = note; }

private:
    std::array<int, Capacity> notes_{};
    std::size_t count_ = 0;
};

// The notes a press of the key starts, in the order they start: the key's own note
// (36 + key + octaveOffset), then the chord tones of the chord type above it. Tones outside
// the MIDI range 0..127 are left out.
KeyNotes keyNotes(int keyIndex, int octaveOffset, ChordType chordType);

} // namespace lumeko::chords
