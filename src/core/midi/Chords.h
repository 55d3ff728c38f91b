#pragma once

#include <QString>

#include <span>

namespace lumeko::chords {

inline constexpr int ChordTypeCount = 11;
inline constexpr int SingleNote = 0;
inline constexpr int Major7th = 3;

// Display name of a chord type (every name begins with a blank); empty outside 0..10.
QString chordName(int chordType);
// Semitones above the root, in the order the notes are started; empty outside 0..10.
std::span<const int> intervals(int chordType);

} // namespace lumeko::chords
