/*
 * Tests the keyboard fitting. proposedOctave picks a shift for a set of pitches, fitNotes turns
 * timed notes into recording events with gaps, and timedNotes converts tick notes to seconds
 * through a song's tempo map. Each table row runs as its own test named after the row. A failing
 * fit prints the events it actually produced. Recordings are compared with a small tolerance on
 * gaps rather than exactly.
 */
#include "core/song/KeyboardFit.h"
#include "support/KeyActions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace lumeko::song {
namespace {

using testing::press;
using testing::R;

// Count, action and order must match exactly. Gaps may differ by up to 1e-5 to absorb rounding in
// gaps computed from differences such as 0.049 − 0.03.
bool sameEvents(const Recording& actual, const Recording& expected) {
    if (actual.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i].action != expected[i].action ||
            std::abs(actual[i].gap - expected[i].gap) > 1e-5f)
            return false;
    return true;
}

// Writes each event as its gap followed by either release or press with the key index, for the
// failure message of the fit test.
std::string describe(const Recording& events) {
    std::string text;
    for (const auto& event : events)
        text += std::to_string(event.gap) +
                (event.action.isReleaseAll() ? std::string(" release; ")
                                             : " press " + std::to_string(event.action.key) + "; ");
    return text;
}

struct OctaveRow {
    const char* name;
    std::vector<int> notes;
    int octave;
};

void PrintTo(const OctaveRow& row, std::ostream* os) {
    *os << row.name;
}

class OctaveProposal : public ::testing::TestWithParam<OctaveRow> {};

// Each pitch becomes a one-second note at time 0, so only pitches matter here. The rows imply that
// octave k holds notes 36+12k through 79+12k. For {26, 85}, octave −1 holds 26 and octave 1 holds
// 85, one note each, and the tie goes to −1.
TEST_P(OctaveProposal, PutsTheMostNotesOnKeysNearestToZero) {
    std::vector<TimedNote> notes;
    for (const int note : GetParam().notes)
        notes.push_back({0, 1, note});
    EXPECT_EQ(proposedOctave(notes), GetParam().octave);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OctaveProposal,
    ::testing::Values(
        OctaveRow{"no_notes", {}, 0}, OctaveRow{"all_fit_at_0_and_others", {36, 60, 79}, 0},
        OctaveRow{"low_notes", {30, 40}, -1}, OctaveRow{"lowest_notes", {0, 5, 11}, -3},
        OctaveRow{"high_notes", {100, 103}, 2}, OctaveRow{"highest_notes", {120, 127}, 4},
        OctaveRow{"most_notes_beat_nearness", {40, 100, 101}, 2},
        OctaveRow{"tie_nearest_to_zero", {20, 90}, 1},
        OctaveRow{"tie_between_plus_and_minus_one_takes_the_lower", {26, 85}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// One fitNotes case: the input in seconds, the options, and the octave, events and counts the fit
// must report.
struct FitRow {
    const char* name;
    std::vector<TimedNote> notes; // MIDI notes
    FitOptions options;
    int octave;
    // Each event's gap is the time in seconds since the previous event, or since zero for the
    // first event.
    Recording events;
    // The counts default to zero, so a row names only the counts it expects to be non-zero.
    int moved = 0;
    int leftOut = 0;
    int leftUnderTop = 0;
};

void PrintTo(const FitRow& row, std::ostream* os) {
    *os << row.name;
}

class Fitting : public ::testing::TestWithParam<FitRow> {};

TEST_P(Fitting, GivesTheEventsAndCounts) {
    const FitRow& row = GetParam();
    const FittedPart fitted = fitNotes(row.notes, row.options);
    EXPECT_EQ(fitted.octave, row.octave);
    EXPECT_TRUE(sameEvents(fitted.events, row.events)) << describe(fitted.events);
    EXPECT_EQ(fitted.moved, row.moved);
    EXPECT_EQ(fitted.leftOut, row.leftOut);
    EXPECT_EQ(fitted.leftUnderTop, row.leftUnderTop);
}

// Starts from default options and sets only the octave and the outside policy. The given_octave
// row shows a given octave overriding the proposal, since 60 alone would propose octave 0.
FitOptions octave(int value, OutsideNotes outside = OutsideNotes::Fold) {
    FitOptions options;
    options.octave = value;
    options.outside = outside;
    return options;
}

FitOptions topNote() {
    FitOptions options;
    options.topNoteOnly = true;
    return options;
}

FitOptions tempo(int percent) {
    FitOptions options;
    options.tempoPercent = percent;
    return options;
}

// Worked examples. In fold_onto_the_nearest_key at octave 0, 30 folds up to 42 (key 6), 85 down to
// 73 (key 37), 0 up to 36 (key 0) and 127 down to 79 (key 43), giving moved 4; 50 already fits on
// key 14. In window_counts_from_the_group's_first_note, the note at 0.04 joins the group begun at
// 0, but 0.08 falls outside it. So the pair is released at 0.08, just before 67 is pressed, and 67
// ends 0.92 later at 1.0. Tempo 200 halves every gap and tempo 50 doubles them.
INSTANTIATE_TEST_SUITE_P(
    Rows, Fitting,
    ::testing::Values(
        FitRow{"one_note", {{0.5, 1.5, 60}}, {}, 0, {{0.5f, press(24)}, {1.0f, R}}},
        FitRow{"proposed_octave_shifts_keys",
               {{0, 1, 96}, {1, 2, 100}},
               {},
               2,
               {{0, press(36)}, {1, R}, {0, press(40)}, {1, R}}},
        FitRow{"given_octave", {{0, 1, 60}}, octave(-1), -1, {{0, press(36)}, {1, R}}},
        FitRow{"fold_onto_the_nearest_key",
               {{0, 1, 30}, {1, 2, 85}, {2, 3, 0}, {3, 4, 127}, {4, 5, 50}},
               octave(0),
               0,
               {{0, press(6)},
                {1, R},
                {0, press(37)},
                {1, R},
                {0, press(0)},
                {1, R},
                {0, press(43)},
                {1, R},
                {0, press(14)},
                {1, R}},
               4},
        FitRow{"drop_leaves_outside_notes_out",
               {{0, 1, 30}, {1, 2, 85}, {2, 3, 50}},
               octave(0, OutsideNotes::Leave),
               0,
               {{2, press(14)}, {1, R}},
               0,
               2},
        FitRow{"folded_onto_a_key_already_pressed_presses_it_once",
               {{0, 1, 24}, {0, 1, 36}},
               octave(0),
               0,
               {{0, press(0)}, {1, R}},
               1},
        FitRow{"chord_within_the_window_lowest_first",
               {{0, 1, 64}, {0.03, 0.8, 60}, {0.049, 1.2, 67}},
               {},
               0,
               {{0, press(24)}, {0, press(28)}, {0, press(31)}, {1.2f, R}}},
        FitRow{"window_counts_from_the_group's_first_note",
               {{0, 1, 60}, {0.04, 1, 64}, {0.08, 1, 67}},
               {},
               0,
               {{0, press(24)}, {0, press(28)}, {0.08f, R}, {0, press(31)}, {0.92f, R}}},
        FitRow{"top_note_keeps_the_highest_of_a_group",
               {{0, 1, 60}, {0, 1, 67}, {0.04, 1, 64}, {1, 2, 62}},
               topNote(),
               0,
               {{0, press(31)}, {1, R}, {0, press(26)}, {1, R}},
               0,
               0,
               2},
        FitRow{"legato",
               {{0, 0.5, 60}, {0.5, 1, 62}},
               {},
               0,
               {{0, press(24)}, {0.5f, R}, {0, press(26)}, {0.5f, R}}},
        FitRow{"overlap_released_just_before_the_next_press",
               {{0, 1, 60}, {0.5, 1.5, 62}},
               {},
               0,
               {{0, press(24)}, {0.5f, R}, {0, press(26)}, {1, R}}},
        FitRow{"rests_and_a_late_start",
               {{2, 2.4, 60}, {3, 3.2, 62}},
               {},
               0,
               {{2, press(24)}, {0.4f, R}, {0.6f, press(26)}, {0.2f, R}}},
        FitRow{"faster",
               {{0, 1, 60}, {2, 3, 62}},
               tempo(200),
               0,
               {{0, press(24)}, {0.5f, R}, {0.5f, press(26)}, {0.5f, R}}},
        FitRow{"slower",
               {{0, 1, 60}, {2, 3, 62}},
               tempo(50),
               0,
               {{0, press(24)}, {2, R}, {2, press(26)}, {2, R}}}),
    [](const auto& info) {
        // Strips the apostrophe from window_counts_from_the_group's_first_note, because gtest
        // parameter names allow only letters, digits and underscores.
        std::string name = info.param.name;
        std::erase(name, '\'');
        return name;
    });

// At 100 ticks a quarter and 0.5 s a quarter up to tick 200, the note 100..300 runs from 0.5 s to
// 1.0 + 1.0 = 2.0 s. The results come back ordered by start time, which puts 64 before 62 although
// the input lists it last.
TEST(TimedNotes, FollowTheTempoMap) {
    MidiSong song;
    song.ticksPerQuarter = 100;
    song.tempoMap = {{200, 1000000}}; // 120 bpm, then 60 bpm from tick 200
    MidiTrack track;
    track.notes = {{0, 100, 0, 60, 90}, {200, 300, 0, 62, 90}, {100, 300, 0, 64, 90}};
    song.tracks = {track};
    const auto notes = timedNotes(song, song.tracks[0].notes);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0], (TimedNote{0, 0.5, 60}));
    EXPECT_EQ(notes[1], (TimedNote{0.5, 2.0, 64}));
    EXPECT_EQ(notes[2], (TimedNote{1.0, 2.0, 62}));
}

} // namespace
} // namespace lumeko::song
