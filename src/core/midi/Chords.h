#pragma once

#include <QString>

#include <optional>
#include <span>

namespace lumeko::chords {

// The chord a key press starts, as the chord bar selects it. Its number (0..10) is the
// chord bar's value and the one `--chord N` takes; only those edges convert.
enum class ChordType {
    SingleNote,
    Major,
    Minor,
    Major7th,
    Minor7th,
    Minor7thFlat5,
    Diminished,
    Dominant7th,
    Major9th,
    Minor9th,
    Octave,
};

inline constexpr int ChordTypeCount = 11;

// The chord type with this number, or nothing outside 0..10.
constexpr std::optional<ChordType> chordTypeOf(int number) {
    if (number < 0 || number >= ChordTypeCount)
        return std::nullopt;
    return static_cast<ChordType>(number);
}
constexpr int numberOf(ChordType type) {
    return static_cast<int>(type);
}

// Display name of a chord type (every name begins with a blank).
QString chordName(ChordType type);
// Semitones above the root, in the order the notes are started.
std::span<const int> intervals(ChordType type);

} // namespace lumeko::chords
