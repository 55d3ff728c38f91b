/*
 * Tests the ways a ScoreSong is built. A recording yields notes in seconds with unknown beats. A
 * parsed numbered score keeps beat positions in sixteenths alongside the times its reader gives.
 * MIDI notes are quantised to sixteenths using the time and key signatures, and tonicOfSharps
 * turns a key signature into a major tonic.
 */
#include "core/score/ScoreSong.h"
#include "support/KeyActions.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace lumeko::score {
namespace {

using testing::press;
using testing::R;

// Key 12 gives note 48. The press of 16 comes after no wait, so it joins the first note at 0.5,
// and the release 0.25 later ends both. 24 starts at 0.5 + 0.25 + 1.0 = 1.75 and lasts until the
// release 0.5 later.
TEST(ScoreFromRecording, NotesLastUntilTheRelease) {
    const Recording events = {
        {0.5f, press(12)}, {0.0f, press(16)}, {0.25f, R}, {1.0f, press(24)}, {0.5f, R}};
    const ScoreSong song = songOfRecording(events, QStringLiteral("t"));
    ASSERT_EQ(song.notes.size(), 3u);
    EXPECT_FALSE(song.beatsKnown);
    EXPECT_EQ(song.notes[0].note, 48);
    EXPECT_EQ(song.notes[1].note, 52);
    EXPECT_DOUBLE_EQ(song.notes[1].start, 0.5);
    EXPECT_DOUBLE_EQ(song.notes[1].length, 0.25);
    EXPECT_EQ(song.notes[2].note, 60);
    EXPECT_DOUBLE_EQ(song.notes[2].start, 1.75);
    EXPECT_DOUBLE_EQ(song.notes[2].length, 0.5);
}

// A multiplier of 0.5 seconds a beat gives 120 quarters per minute.
TEST(ScoreFromNumberedScore, KeepsBeatsAndTheReadersTimes) {
    const QByteArray file = QByteArrayLiteral("\xbc\xf2\xc6\xd7\xb1\xb6\xca\xfd:0.5\r\n" // 简谱倍数
                                              "\r\n\r\n"
                                              "1,1|2,0.5|0,0.5|5+,2|9,1|#4-,0.25\r\n");
    const auto numbered = parseNumberedScore(file);
    ASSERT_TRUE(numbered);
    const ScoreSong song = songOfNumberedScore(*numbered);
    EXPECT_TRUE(song.beatsKnown);
    EXPECT_DOUBLE_EQ(song.quartersPerMinute, 120.0);
    ASSERT_EQ(song.notes.size(), 4u); // the rest and the unknown 9 give no note
    // The half-beat 2 and the half-beat rest put 5+ at sixteenth 8. The unknown 9 adds no
    // sixteenths, so #4- starts at 16, where 5+ ends. 5+ is 55 raised an octave to 67, and #4- is
    // 54 lowered an octave to 42.
    const std::vector<std::tuple<int, int, int>> expected = {
        {48, 0, 4}, {50, 4, 2}, {67, 8, 8}, {42, 16, 1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(song.notes[i].note, std::get<0>(expected[i])) << i;
        EXPECT_EQ(song.notes[i].startSixteenth, std::get<1>(expected[i])) << i;
        EXPECT_EQ(song.notes[i].lengthSixteenths, std::get<2>(expected[i])) << i;
    }
    // The first note one beat after the start; 5+ after 1 + 1 + 0.5 + 0.5 beats.
    EXPECT_NEAR(song.notes[0].start, 0.5, 1e-6);
    EXPECT_NEAR(song.notes[2].start, 1.5, 1e-6);
    // Time-and-key pairs without the numbered-score header are not accepted.
    EXPECT_FALSE(parseNumberedScore(QByteArrayLiteral("0.5,C|0.5,c\r\n")));
}

// At 480 ticks a quarter a sixteenth is 120 ticks. A note ending at 470 rounds to 4 sixteenths, a
// start at 481 rounds to 4, an end at 720 gives a length of 2 and a start at 722 rounds to 6.
TEST(ScoreFromMidi, QuantisesTicksToSixteenthsWithTheSignatures) {
    song::MidiSong midi;
    midi.ticksPerQuarter = 480;
    midi.timeSignatures = {{0, 3, 4}};
    midi.keySignatures = {{0, -1, false}};
    midi.tempoMap = {{0, 1000000}};
    const std::vector<song::MidiNote> notes = {
        {0, 470, 0, 65, 100}, {481, 720, 0, 67, 100}, {722, 960, 0, 69, 100}};
    const ScoreSong song = songOfMidiNotes(midi, notes, QStringLiteral("m"), 200);
    EXPECT_TRUE(song.beatsKnown);
    EXPECT_EQ(song.beatsPerBar, 3);
    EXPECT_EQ(song.tonic, 5); // one flat: F
    EXPECT_DOUBLE_EQ(song.quartersPerMinute, 120.0);
    ASSERT_EQ(song.notes.size(), 3u);
    EXPECT_EQ(song.notes[0].lengthSixteenths, 4);
    EXPECT_EQ(song.notes[1].startSixteenth, 4);
    EXPECT_EQ(song.notes[1].lengthSixteenths, 2);
    EXPECT_EQ(song.notes[2].startSixteenth, 6);
    EXPECT_NEAR(song.notes[1].start, 481 / 480.0 / 2, 1e-9);
}

// Each sharp moves the tonic up seven semitones modulo 12 and each flat moves it down seven, so -2
// gives 10 and 7 gives 1.
TEST(ScoreFromMidi, KeySignaturesGiveMajorTonics) {
    const std::vector<std::pair<int, int>> rows = {{0, 0},   {1, 7},  {2, 2}, {-1, 5},
                                                   {-2, 10}, {-3, 3}, {7, 1}, {-6, 6}};
    for (const auto& [sharps, tonic] : rows)
        EXPECT_EQ(tonicOfSharps(sharps), tonic) << sharps;
}

} // namespace
} // namespace lumeko::score
