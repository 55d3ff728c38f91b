/*
 * Tests the numbered-notation score code. Table-driven cases cover numberedName (degree,
 * accidental and octave of a MIDI note against a tonic), keyNameOf (the PC key for a note at an
 * octave setting) and durationMarks. Other tests build a ScoreSong with beatSong, run layoutScore
 * and inspect the resulting columns and the glyphs of each kind. They also check the text of
 * scoreText and the group that noteAt finds at a given time. Layout options are passed as a brace
 * triple whose middle value is the octave setting and whose last value is the line width.
 */
#include "core/score/ScoreLayout.h"
#include "core/score/ScoreText.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <ostream>
#include <tuple>
#include <vector>

namespace lumeko::score {
namespace {

// One case for numberedName; name serves only to label the case in gtest output.
struct NameRow {
    const char* name;
    int note;
    int tonic;
    NumberedName expected;
};

// Found by gtest so that a failing case is shown by its name rather than as raw bytes.
void PrintTo(const NameRow& row, std::ostream* os) {
    *os << row.name;
}

class NumberedNames : public ::testing::TestWithParam<NameRow> {};

TEST_P(NumberedNames, GiveDegreeAccidentalAndOctave) {
    EXPECT_EQ(numberedName(GetParam().note, GetParam().tonic), GetParam().expected);
}

// 48 is do in octave 0 in C, so 60 is octave 1 and 36 is octave -1. Spelling depends on the key:
// 54 is six semitones above C and reads #4 in C, while 57 is six semitones above an E-flat tonic
// and reads b5.
INSTANTIATE_TEST_SUITE_P(
    Rows, NumberedNames,
    ::testing::Values(
        NameRow{"middle_do_in_C", 48, 0, {1, "", 0}}, NameRow{"ti_in_C", 59, 0, {7, "", 0}},
        NameRow{"high_do_in_C", 60, 0, {1, "", 1}}, NameRow{"two_octaves_up", 74, 0, {2, "", 2}},
        NameRow{"low_la_in_C", 45, 0, {6, "", -1}}, NameRow{"two_octaves_down", 36, 0, {1, "", -1}},
        NameRow{"below_two_octaves", 35, 0, {7, "", -2}},
        NameRow{"sharp_four_in_C", 54, 0, {4, "#", 0}},
        NameRow{"sharp_one_in_C", 49, 0, {1, "#", 0}}, NameRow{"G_major_do", 55, 7, {1, "", 0}},
        NameRow{"F_sharp_is_7_in_G", 54, 7, {7, "", -1}},
        NameRow{"F_is_flat_7_in_F_flat_key", 51, 5, {7, "b", -1}},
        NameRow{"B_flat_is_4_in_F", 58, 5, {4, "", 0}}, NameRow{"E_flat_key_do", 51, 3, {1, "", 0}},
        NameRow{"A_in_E_flat_is_sharp_4_flat_5", 57, 3, {5, "b", 0}},
        NameRow{"B_key_do_below_middle_C", 59, 11, {1, "", 0}}));

struct KeyRow {
    const char* name;
    int note;
    int octave;
    // A null key means the note must fall outside the keys at that octave.
    const char* key; // nullptr: no key
};

void PrintTo(const KeyRow& row, std::ostream* os) {
    *os << row.name;
}

class KeyNames : public ::testing::TestWithParam<KeyRow> {};

TEST_P(KeyNames, NameThePcKeyAtTheOctaveSetting) {
    const auto key = keyNameOf(GetParam().note, GetParam().octave);
    if (GetParam().key) {
        EXPECT_EQ(key, QString::fromUtf8(GetParam().key));
    } else {
        EXPECT_EQ(key, std::nullopt);
    }
}

// At octave 0 the keys run from 36 (Q) to 79 (B), with 48 on D. Octave 1 moves every key up
// twelve, so 60 is on D and 36 drops off, and octave -1 moves them down, so 36 is on D.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeyNames,
    ::testing::Values(
        KeyRow{"lowest_key_octave_0", 36, 0, "Q"}, KeyRow{"black_key", 39, 0, "Shift+W"},
        KeyRow{"sharp_C_on_Shift_Q", 37, 0, "Shift+Q"}, KeyRow{"middle_do", 48, 0, "D"},
        KeyRow{"top_key", 79, 0, "B"}, KeyRow{"above_the_keys", 80, 0, nullptr},
        KeyRow{"below_the_keys", 35, 0, nullptr}, KeyRow{"octave_up_moves_keys", 60, 1, "D"},
        KeyRow{"octave_up_leaves_low_notes", 36, 1, nullptr}, KeyRow{"octave_down", 36, -1, "D"},
        KeyRow{"octave_down_high", 67, -1, "B"}, KeyRow{"shifted_semicolon", 61, 0, "Shift+;"}));

struct DurationRow {
    int sixteenths;
    DurationMarks marks;
};

// Each mark triple reads underlines, dashes, dot. A sixteenth takes two underlines, three
// sixteenths are a dotted eighth and sixteen sixteenths are a whole note with three dashes.
TEST(DurationMarks, FollowNumberedNotation) {
    const std::vector<DurationRow> rows = {
        {1, {2, 0, false}}, {2, {1, 0, false}}, {3, {1, 0, true}},   {4, {0, 0, false}},
        {6, {0, 0, true}},  {8, {0, 1, false}}, {12, {0, 2, false}}, {16, {0, 3, false}},
    };
    for (const DurationRow& row : rows)
        EXPECT_EQ(durationMarks(row.sixteenths), row.marks) << row.sixteenths << " sixteenths";
}

// A sixteenth is 0.125 seconds here, a quarter at 120 per minute. Each row therefore sets both the
// seconds and the sixteenth fields of a note, for example {53, 4, 6} starts at 0.5 seconds and
// lasts 0.75.
ScoreSong beatSong(const std::vector<std::vector<int>>& notesAndBeats) {
    // Rows of {midi note, start sixteenth, length}.
    ScoreSong song;
    song.beatsKnown = true;
    for (const auto& row : notesAndBeats)
        song.notes.push_back({row[0], row[1] * 0.125, row[2] * 0.125, row[1], row[2]});
    return song;
}

// Returns the glyphs in layout order, so indexes follow the drawing order of columns.
std::vector<const Glyph*> glyphsOf(const ScoreLayout& layout, GlyphKind kind) {
    std::vector<const Glyph*> found;
    for (const Glyph& glyph : layout.glyphs)
        if (glyph.kind == kind)
            found.push_back(&glyph);
    return found;
}

// The dotted quarter ends at sixteenth 10, leaving an eighth rest before the half note at 12. That
// half note crosses the bar at 16, so it splits into a plain column and a held column that carries
// note index 4 with one dash.
TEST(ScoreLayout, DrawsDurationsAsNumberedNotationDoes) {
    // An eighth, two sixteenths, a dotted quarter, an eighth rest and a half note over the
    // bar line in 4/4.
    const ScoreSong song = beatSong({{48, 0, 2}, {50, 2, 1}, {52, 3, 1}, {53, 4, 6}, {55, 12, 8}});
    const ScoreLayout layout = layoutScore(song, {});
    ASSERT_EQ(layout.columns.size(), 7u); // five notes, the eighth rest at 10, the held 5
    EXPECT_EQ(layout.columns[0].underlines, 1);
    EXPECT_EQ(layout.columns[1].underlines, 2);
    EXPECT_EQ(layout.columns[2].underlines, 2);
    EXPECT_TRUE(layout.columns[3].dotted);
    EXPECT_TRUE(layout.columns[4].notes.empty());
    EXPECT_EQ(layout.columns[4].underlines, 1);
    EXPECT_EQ(layout.columns[5].dashes, 0);
    EXPECT_EQ(layout.columns[6].heldNote, 4);
    EXPECT_EQ(layout.columns[6].dashes, 1);
    EXPECT_TRUE(layout.columns[6].barBefore);
    // Six underlines: one for the eighth, two each for the sixteenths and one for the rest.
    const auto underlines = glyphsOf(layout, GlyphKind::Underline);
    ASSERT_EQ(underlines.size(), 6u);
    // The first beat's underlines join as beams: 1_ to 2, 2's both to 3, 3's own.
    EXPECT_NEAR(underlines[0]->x + underlines[0]->width, layout.columns[1].x + 0.4, 1e-9);
    EXPECT_NEAR(underlines[1]->x + underlines[1]->width, layout.columns[2].x + 0.4, 1e-9);
    EXPECT_NEAR(underlines[5]->width, 0.8, 1e-9); // the rest's, alone in its beat
    EXPECT_EQ(glyphsOf(layout, GlyphKind::Dash).size(), 1u);
    EXPECT_EQ(glyphsOf(layout, GlyphKind::DurationDot).size(), 1u);
    const auto degrees = glyphsOf(layout, GlyphKind::Degree);
    QStringList digits;
    for (const Glyph* glyph : degrees)
        digits << glyph->text;
    // The rest is drawn as 0, and the held column adds no digit.
    EXPECT_EQ(digits.join(QLatin1Char(' ')), QStringLiteral("1 2 3 4 0 5"));
}

// In 3/4 five quarters give one full bar and a partial one, so bar lines fall after the third note
// and at the end.
TEST(ScoreLayout, PutsBarLinesByTheTimeSignature) {
    ScoreSong song = beatSong({{48, 0, 4}, {50, 4, 4}, {52, 8, 4}, {53, 12, 4}, {55, 16, 4}});
    song.beatsPerBar = 3;
    const ScoreLayout layout = layoutScore(song, {});
    const auto bars = glyphsOf(layout, GlyphKind::BarLine);
    ASSERT_EQ(bars.size(), 2u); // after the third note, and at the end
    const auto degrees = glyphsOf(layout, GlyphKind::Degree);
    EXPECT_GT(bars[0]->x, degrees[2]->x);
    EXPECT_LT(bars[0]->x, degrees[3]->x);
    EXPECT_GT(bars[1]->x, degrees[4]->x);
}

// Each column is one quarter here, so a line that starts at a bar must start at a column index
// divisible by four.
TEST(ScoreLayout, BreaksLinesAtBars) {
    std::vector<std::vector<int>> rows;
    for (int i = 0; i < 64; ++i)
        rows.push_back({48 + i % 12, i * 4, 4});
    // A width of 30 forces 64 quarters onto more than two lines.
    const ScoreLayout layout = layoutScore(beatSong(rows), {0, 0, 30.0});
    ASSERT_GT(layout.lines.size(), 2u);
    for (const ScoreColumn& column : layout.columns)
        EXPECT_LE(column.x, 30.0);
    // Every line starts at a bar: four quarters a bar.
    for (std::size_t i = 1; i < layout.columns.size(); ++i) {
        if (layout.columns[i].line != layout.columns[i - 1].line) {
            EXPECT_EQ(i % 4, 0u) << "line starts at column " << i;
        }
    }
}

// 48, 52 and 55 start together and share one column; the highest, 55, is the 5 on top with key J.
TEST(ScoreLayout, StacksChordsHighestOnTopWithKeysInTheSameOrder) {
    const ScoreSong song = beatSong({{48, 0, 4}, {52, 0, 4}, {55, 0, 4}});
    const ScoreLayout layout = layoutScore(song, {});
    ASSERT_EQ(layout.columns.size(), 1u);
    const auto degrees = glyphsOf(layout, GlyphKind::Degree);
    const auto keys = glyphsOf(layout, GlyphKind::KeyName);
    ASSERT_EQ(degrees.size(), 3u);
    ASSERT_EQ(keys.size(), 3u);
    auto byY = [](const Glyph* a, const Glyph* b) { return a->y < b->y; };
    auto topDigit = *std::min_element(degrees.begin(), degrees.end(), byY);
    auto topKey = *std::min_element(keys.begin(), keys.end(), byY);
    EXPECT_EQ(topDigit->text, QStringLiteral("5"));
    EXPECT_EQ(topKey->text, QStringLiteral("J"));
    EXPECT_EQ(topDigit->note, topKey->note);
    EXPECT_EQ(degrees[0]->x, degrees[2]->x);
}

// 60 takes one dot above and 36 one dot below, and 91 takes three above, making five in all. 54
// (note 2) takes the only #, and 91 lies above the top key 79, so it alone gets a NoKey mark.
TEST(ScoreLayout, DrawsOctaveDotsAccidentalsAndNoKeyMarks) {
    const ScoreSong song = beatSong({{60, 0, 4}, {36, 4, 4}, {54, 8, 4}, {91, 12, 4}});
    const ScoreLayout layout = layoutScore(song, {});
    const auto dots = glyphsOf(layout, GlyphKind::OctaveDot);
    const auto degrees = glyphsOf(layout, GlyphKind::Degree);
    // 60: one above; 36: one below; 91: three above.
    ASSERT_EQ(dots.size(), 5u);
    EXPECT_LT(dots[0]->y, degrees[0]->y);
    EXPECT_GT(dots[1]->y, degrees[1]->y);
    const auto accidentals = glyphsOf(layout, GlyphKind::Accidental);
    ASSERT_EQ(accidentals.size(), 1u);
    EXPECT_EQ(accidentals[0]->text, QStringLiteral("#"));
    EXPECT_EQ(accidentals[0]->note, 2);
    const auto noKey = glyphsOf(layout, GlyphKind::NoKey);
    ASSERT_EQ(noKey.size(), 1u);
    EXPECT_EQ(noKey[0]->note, 3);
}

// At octave -1 the keys move down twelve, so 48 sits where 60 sits at octave 0.
TEST(ScoreLayout, KeyNamesFollowTheOctaveSetting) {
    const ScoreSong song = beatSong({{48, 0, 4}, {60, 4, 4}});
    for (const auto& [octave, first, second] :
         std::vector<std::tuple<int, const char*, const char*>>{
             {-1, ";", "Z"}, {0, "D", ";"}, {1, "Q", "D"}}) {
        // The glyphs point into the layout: it must outlive them.
        const ScoreLayout layout = layoutScore(song, {0, octave, 40.0});
        const auto keys = glyphsOf(layout, GlyphKind::KeyName);
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0]->text, QLatin1String(first)) << "octave " << octave;
        EXPECT_EQ(keys[1]->text, QLatin1String(second)) << "octave " << octave;
    }
}

TEST(ScoreLayout, SpacesNotesByTimeWithoutMarksWhereBeatsAreUnknown) {
    ScoreSong song;
    song.notes = {
        {48, 0.0, 0.2, 0, 0}, {50, 0.5, 0.2, 0, 0}, {52, 0.51, 0.2, 0, 0}, {53, 2.5, 0.2, 0, 0}};
    const ScoreLayout layout = layoutScore(song, {});
    ASSERT_EQ(layout.columns.size(), 3u); // 50 and 52 start together
    const double firstGap = layout.columns[1].x - layout.columns[0].x;
    const double secondGap = layout.columns[2].x - layout.columns[1].x;
    EXPECT_NEAR(secondGap / firstGap, 4.0, 0.01);
    EXPECT_TRUE(glyphsOf(layout, GlyphKind::Underline).empty());
    EXPECT_TRUE(glyphsOf(layout, GlyphKind::Dash).empty());
    EXPECT_TRUE(glyphsOf(layout, GlyphKind::BarLine).empty());
}

// The text gives the title, then key, metre and tempo, then a digit line with bars over a key line
// padded to the same column widths. 61 is written #1' on Shift+;, and the half note 60 is written
// 1' -.
TEST(ScoreText, WritesDigitsWithKeysBelowInBars) {
    ScoreSong song = beatSong({{48, 0, 4},
                               {48, 4, 4},
                               {55, 8, 4},
                               {55, 12, 4},
                               {57, 16, 2},
                               {57, 18, 2},
                               {61, 20, 4},
                               {60, 24, 8}});
    song.title = QStringLiteral("小星星");
    const QString expected = QStringLiteral("小星星\n"
                                            "1=C  4/4  ♩=120\n"
                                            "\n"
                                            "1 1 5 5 | 6_ 6_ #1'     1' - |\n"
                                            "D D J J | K  K  Shift+; ;    |\n");
    EXPECT_EQ(scoreText(song, {}).toStdString(), expected.toStdString());
}

// 53 fills sixteenths 12 to 20 and is held over the first bar as "-". 57 runs for 24 sixteenths
// from 24, taking one dash before the bar at 32 and a whole bar of dashes after it.
TEST(ScoreText, HoldsANoteOverABarLineWithDashes) {
    // A half note on the fourth beat, and six beats from the third held over a bar.
    const ScoreSong song =
        beatSong({{48, 0, 4}, {50, 4, 4}, {52, 8, 4}, {53, 12, 8}, {55, 20, 4}, {57, 24, 24}});
    const QString text = scoreText(song, {0, 0, 80.0});
    EXPECT_EQ(text.section(QLatin1Char('\n'), 2, 3).toStdString(), "1 2 3 4 | - 5 6 - | - - - - |\n"
                                                                   "D F G H |   J K   |         |");
    const ScoreLayout layout = layoutScore(song, {0, 0, 80.0});
    const auto held = std::ranges::count_if(
        layout.columns, [](const ScoreColumn& column) { return column.heldNote >= 0; });
    EXPECT_EQ(held, 2);
    // The held dashes belong to their note, for following and clicking.
    for (const Glyph& glyph : layout.glyphs) {
        if (glyph.kind == GlyphKind::Dash) {
            EXPECT_TRUE(glyph.note == 3 || glyph.note == 5);
        }
    }
}

// Before the first start noteAt gives -1, and a chord gives its first index. A time 5 ms before a
// group's start already selects that group, a time between groups keeps the earlier one, and a
// time past the end keeps the last.
TEST(ScoreFollowing, FindsTheGroupPlayedAtATime) {
    ScoreSong song;
    song.notes = {{48, 1.0, 0.2, 0, 0}, {52, 1.0, 0.2, 0, 0}, {50, 2.0, 0.2, 0, 0}};
    EXPECT_EQ(noteAt(song, 0.5), -1);
    EXPECT_EQ(noteAt(song, 1.0), 0);
    EXPECT_EQ(noteAt(song, 1.995), 2);
    EXPECT_EQ(noteAt(song, 1.5), 0);
    EXPECT_EQ(noteAt(song, 9.0), 2);
}

} // namespace
} // namespace lumeko::score
