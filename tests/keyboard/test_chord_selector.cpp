/*
 * Checks ChordSelector, which keeps a bar value, a chord type, a label and a single-note option in
 * step: each test moves one control and reads all four back through expectState, so a change to
 * one must carry the others with it.
 */
#include "core/keyboard/ChordSelector.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lumeko;

namespace {

struct State {
    int bar;
    int chordType; // its number, as the bar shows it
    const char* label;
    bool singleNote;
};

// Compares the chord type by its number through chords::numberOf, so rows give it as the integer
// the bar shows.
void expectState(const ChordSelector& s, const State& expected) {
    EXPECT_EQ(s.barValue(), expected.bar);
    EXPECT_EQ(chords::numberOf(s.chordType()), expected.chordType);
    EXPECT_EQ(s.label(), QString::fromLatin1(expected.label));
    EXPECT_EQ(s.singleNoteSelected(), expected.singleNote);
}

// Before any setBarValue call the bar reads 3 while numberOf(chordType()) reads 0; the first
// setBarValue(3) brings the type to 3 even though the bar does not move.
TEST(ChordSelector, StartsAtMajor7thWithChordTypeZeroUntilTheBarIsSet) {
    ChordSelector s;
    expectState(s, {3, 0, " Major 7th", false});
    // 新建 sets the bar to the value it shows: the chord type follows nevertheless.
    s.setBarValue(3);
    expectState(s, {3, 3, " Major 7th", false});
}

TEST(ChordSelector, BarAndOptionButtonsSettle) {
    struct Row {
        const char* what;
        std::function<void(ChordSelector&)> setUp;
        std::function<void(ChordSelector&)> action;
        State after;
    };
    const auto bar = [](int v) { return [v](ChordSelector& s) { s.setBarValue(v); }; };
    const auto option = [](bool single) {
        return [single](ChordSelector& s) { s.selectOption(single); };
    };
    // Bar value 0 is the single note and 10 the top end; a move from 0 to any other value, such as
    // 1 or 10, lands on 3, while 12 is held to 10.
    const std::vector<Row> rows = {
        {"单音 gives a single note", bar(3), option(true), {0, 0, " Note", true}},
        {"和弦 gives Major 7th", bar(0), option(false), {3, 3, " Major 7th", false}},
        {"up from 单音 ends at 3", bar(0), bar(1), {3, 3, " Major 7th", false}},
        {"any move away from 0 ends at 3", bar(0), bar(10), {3, 3, " Major 7th", false}},
        {"between chords the value stays", bar(8), bar(9), {9, 9, " Minor 9th", false}},
        {"down to 0 selects 单音", bar(8), bar(0), {0, 0, " Note", true}},
        {"selecting the selected option does nothing",
         bar(7),
         option(false),
         {7, 7, " Dominant 7th", false}},
        {"values beyond the bar are held at its ends", bar(5), bar(12), {10, 10, " Octave", false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh selector per row, so setUp is the only history the action sees.
        ChordSelector s;
        row.setUp(s);
        row.action(s);
        expectState(s, row.after);
    }
}

} // namespace
