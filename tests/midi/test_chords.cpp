/*
 * Checks the chord table both ways: a chord bar number maps to a ChordType and back. Each type
 * also has a display name and the semitone offsets of its notes, listed from the root upward.
 */
#include "core/midi/Chords.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

using namespace lumeko;
using chords::ChordType;

namespace {

TEST(Chords, EveryTypeHasItsNumberNameAndIntervalsInStartingOrder) {
    struct Row {
        int number; // the chord bar's value
        ChordType type;
        const char* name;
        std::vector<int> intervals;
    };
    const Row table[] = {
        {0, ChordType::SingleNote, " Note", {0}},
        {1, ChordType::Major, " Major", {0, 4, 7, 12}},
        {2, ChordType::Minor, " Minor", {0, 3, 7, 12}},
        {3, ChordType::Major7th, " Major 7th", {0, 4, 7, 11}},
        {4, ChordType::Minor7th, " Minor 7th", {0, 3, 7, 10}},
        {5, ChordType::Minor7thFlat5, " Minor 7th-5", {0, 3, 6, 10}},
        {6, ChordType::Diminished, " Diminished", {0, 3, 6, 9}},
        {7, ChordType::Dominant7th, " Dominant 7th", {0, 4, 7, 10}},
        {8, ChordType::Major9th, " Major 9th", {0, 4, 7, 11, 14}},
        {9, ChordType::Minor9th, " Minor 9th", {0, 3, 7, 10, 14}},
        {10, ChordType::Octave, " Octave", {0, 12}},
    };
    // Adding a ChordType without adding its row here fails to compile, instead of leaving an
    // untested gap.
    static_assert(std::size(table) == chords::ChordTypeCount);
    for (const Row& row : table) {
        SCOPED_TRACE(row.number);
        EXPECT_EQ(chords::chordTypeOf(row.number), row.type);
        EXPECT_EQ(chords::numberOf(row.type), row.number);
        EXPECT_EQ(chords::chordName(row.type), QString::fromLatin1(row.name));
        const auto intervals = chords::intervals(row.type);
        // The intervals are copied into a vector so that EXPECT_EQ can compare them with the row,
        // element by element.
        EXPECT_EQ(std::vector<int>(intervals.begin(), intervals.end()), row.intervals);
    }
}

// -1 and 11 lie just outside 0..10 and 100 lies far outside; each must give std::nullopt rather
// than some nearby type.
TEST(Chords, NumbersOutsideTheTableAreNoChordType) {
    for (const int number : {-1, 11, 100})
        EXPECT_EQ(chords::chordTypeOf(number), std::nullopt) << number;
}

} // namespace
