/*
 * Names each chord type and lists its semitone intervals, both from one table indexed by the
 * type's number.
 */
#include "core/midi/Chords.h"

#include <array>

namespace lumeko::chords {

namespace {

struct Chord {
    const char* name;
    std::array<int, 5> intervals;
    int noteCount;
};

// Rows follow the ChordType order; noteCount says how many of the five interval slots are used,
// and the rest are zero.
constexpr std::array<Chord, ChordTypeCount> table{{
    {" Note", {0}, 1},
    {" Major", {0, 4, 7, 12}, 4},
    {" Minor", {0, 3, 7, 12}, 4},
    {" Major 7th", {0, 4, 7, 11}, 4},
    {" Minor 7th", {0, 3, 7, 10}, 4},
    {" Minor 7th-5", {0, 3, 6, 10}, 4},
    {" Diminished", {0, 3, 6, 9}, 4},
    {" Dominant 7th", {0, 4, 7, 10}, 4},
    {" Major 9th", {0, 4, 7, 11, 14}, 5},
    {" Minor 9th", {0, 3, 7, 10, 14}, 5},
    {" Octave", {0, 12}, 2},
}};

const Chord& chordOf(ChordType type) {
    return table[static_cast<std::size_t>(numberOf(type))];
}

} // namespace

QString chordName(ChordType type) {
    return QString::fromLatin1(chordOf(type).name);
}

std::span<const int> intervals(ChordType type) {
    const Chord& chord = chordOf(type);
    // The span points into the static table, so it stays valid for the whole run of the program.
    return {chord.intervals.data(), static_cast<std::size_t>(chord.noteCount)};
}

} // namespace lumeko::chords
