/*
 * Checks the song choice helpers: which part is proposed for the keys, that fitting a part equals
 * fitting its notes step by step, and the texts for note names, ranges and fit counts. Every song
 * here is built by songOf, so all parts start at tick 0 and overlap in time.
 */
#include "core/song/SongChoice.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumeko::song {
namespace {

// A song of one track, a channel a part, each part the given notes one after another.
MidiSong songOf(const std::vector<std::pair<int, std::vector<int>>>& channelsAndNotes) {
    // Each channel's notes are laid out from tick 0, each 240 ticks long and 240 apart, so the
    // parts overlap; sorting by start tick then interleaves the channels in the one track's list.
    MidiTrack track;
    for (const auto& [channel, notes] : channelsAndNotes) {
        qint64 tick = 0;
        for (const int key : notes) {
            track.notes.push_back({tick, tick + 240, channel, key, 100});
            tick += 240;
        }
    }
    std::ranges::sort(track.notes, {}, &MidiNote::startTick);
    MidiSong song;
    song.tracks = {track};
    return song;
}

struct DefaultPartRow {
    const char* what;
    std::vector<std::pair<int, std::vector<int>>> parts; // channel, notes
    std::optional<int> expected;                         // the part's number
};

class DefaultKeyboardPart : public ::testing::TestWithParam<DefaultPartRow> {};

TEST_P(DefaultKeyboardPart, IsTheLongestPartOrOfAsLongOnesTheHighest) {
    const MidiSong song = songOf(GetParam().parts);
    EXPECT_EQ(defaultKeyboardPart(songParts(song), song), GetParam().expected);
}

// Worked rows: 3 notes beat 2 higher ones; with 2 notes each, averages 65 against 70 give part 2;
// averages 65 against 66.5 give part 2 though part 1 holds 100; the four-note percussion part is
// passed over for the one-note channel 11 part.
INSTANTIATE_TEST_SUITE_P(
    Rows, DefaultKeyboardPart,
    ::testing::Values(
        DefaultPartRow{"most notes wins over higher notes", {{0, {40, 41, 42}}, {1, {80, 81}}}, 1},
        DefaultPartRow{"a tie goes to the higher average", {{0, {40, 90}}, {1, {70, 70}}}, 2},
        DefaultPartRow{"the average, not the highest note", {{0, {30, 100}}, {1, {66, 67}}}, 2},
        DefaultPartRow{"percussion never, however many notes",
                       {{PercussionChannel, {36, 36, 36, 36}}, {11, {60}}},
                       2},
        DefaultPartRow{"only percussion: none", {{PercussionChannel, {36, 38}}}, std::nullopt},
        DefaultPartRow{"no parts: none", {}, std::nullopt}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so every other character of
        // the description becomes '_'.
        std::string name = info.param.what;
        std::ranges::replace_if(
            name, [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST(SongChoice, FitPartGivesWhatFittingThePartsNotesGives) {
    const MidiSong song = songOf({{0, {20, 60}}, {1, {62, 64}}});
    const auto parts = songParts(song);
    // Part numbers start at 1, so part 1 is channel 0's part, and 3 is past the two parts, giving
    // nullptr.
    const SongPart* part = findPart(parts, 1);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(findPart(parts, 3), nullptr);
    FitOptions options;
    // Octave pinned to 0 so the key arithmetic is fixed: key = note − 36, so 60 lands on 24 and 20
    // gives −16, two octaves up onto 8.
    options.octave = 0;
    const FittedPart fitted = fitPart(song, *part, options);
    // The expected result runs the same steps by hand: the part's notes, then their times, then
    // the fit.
    const FittedPart expected = fitNotes(timedNotes(song, partNotes(song, *part)), options);
    EXPECT_EQ(fitted.events, expected.events);
    EXPECT_EQ(fitted.moved, 1); // note 20 folded up onto key 8
}

TEST(SongChoice, NoteNamesAndRange) {
    // Octave numbers follow note / 12 − 1: 60 is C4, 0 is C-1 and 127 = 10·12 + 7 is G9.
    EXPECT_EQ(midiNoteName(60), QStringLiteral("C4"));
    EXPECT_EQ(midiNoteName(61), QStringLiteral("C#4"));
    EXPECT_EQ(midiNoteName(0), QStringLiteral("C-1"));
    EXPECT_EQ(midiNoteName(127), QStringLiteral("G9"));
    SongPart part;
    part.lowestNote = 36;
    part.highestNote = 79;
    // The range text joins the lowest and highest note names with an en dash: 36 is C2 and 79 =
    // 6·12 + 7 is G5.
    EXPECT_EQ(noteRangeText(part), QStringLiteral("C2–G5"));
}

TEST(SongChoice, CountsTextSaysOnlyWhatHappened) {
    FittedPart fitted;
    // With all counts zero only the single all-on-the-keys text appears; each count, once nonzero,
    // adds its own clause, in the order moved, outside the keys, under the top note.
    EXPECT_EQ(fitCountsText(fitted), QStringLiteral("所有音符都在琴键上"));
    fitted.moved = 3;
    EXPECT_EQ(fitCountsText(fitted), QStringLiteral("移动了 3 个音符"));
    fitted.leftOut = 2;
    fitted.leftUnderTop = 1;
    EXPECT_EQ(
        fitCountsText(fitted),
        QStringLiteral("移动了 3 个音符，略去了 2 个琴键以外的音符，略去了 1 个最高音以下的音符"));
}

} // namespace
} // namespace lumeko::song
