#include "core/midi/Chords.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

using namespace lumeko;

namespace {

TEST(Chords, EveryTypeHasItsNameAndIntervalsInStartingOrder) {
    struct Row {
        int type;
        const char* name;
        std::vector<int> intervals;
    };
    const Row table[] = {
        {0, " Note", {0}},
        {1, " Major", {0, 4, 7, 12}},
        {2, " Minor", {0, 3, 7, 12}},
        {3, " Major 7th", {0, 4, 7, 11}},
        {4, " Minor 7th", {0, 3, 7, 10}},
        {5, " Minor 7th-5", {0, 3, 6, 10}},
        {6, " Diminished", {0, 3, 6, 9}},
        {7, " Dominant 7th", {0, 4, 7, 10}},
        {8, " Major 9th", {0, 4, 7, 11, 14}},
        {9, " Minor 9th", {0, 3, 7, 10, 14}},
        {10, " Octave", {0, 12}},
    };
    static_assert(std::size(table) == chords::ChordTypeCount);
    for (const Row& row : table) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(chords::chordName(row.type), QString::fromLatin1(row.name));
        const auto intervals = chords::intervals(row.type);
        EXPECT_EQ(std::vector<int>(intervals.begin(), intervals.end()), row.intervals);
    }
}

TEST(Chords, TypesOutsideTheTableHaveNoNameAndNoNotes) {
    for (const int type : {-1, 11}) {
        EXPECT_EQ(chords::chordName(type), QString());
        EXPECT_TRUE(chords::intervals(type).empty());
    }
}

} // namespace
