/*
 * Checks two things on fixed data. First, how practiceSteps turns a recording into practice steps:
 * a step is the set of keys pressed close together, and releases and out-of-range keys split or
 * drop events. Second, how PracticeSession walks through those steps. The session's timing runs on
 * a FakeClock, so elapsed time is exact and can cross midnight. The text helpers practiceProgress
 * and practiceSummary are checked against a session's state.
 */
#include "core/practice/PracticeSession.h"
#include "core/recording/GbkText.h"
#include "core/recording/RecordingFile.h"
#include "fakes/FakeClock.h"
#include "support/KeyActions.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lumeko {
namespace {

using testing::FakeClock;
using testing::note;
using testing::noteOff;
using testing::press;
using testing::R;
using Outcome = PracticeSession::Outcome;

// Turns UTF-8 text into GBK bytes, as a saved file holds them, and parses those bytes. If GBK
// can't be encoded, the test fails and the parse still runs on empty bytes.
Recording read(const char* utf8) {
    const auto bytes = gbk::encode(QString::fromUtf8(utf8));
    EXPECT_TRUE(bytes.has_value()) << "no GBK converter";
    return parseRecordingFile(bytes.value_or(QByteArray()));
}

// One row of the parameterised test: the input recording and the steps expected from it. The name
// only labels the row in output.
struct StepsRow {
    const char* name;
    Recording events;
    std::vector<PracticeStep> steps;
};

// Lets gtest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const StepsRow& row, std::ostream* os) {
    *os << row.name;
}

class PracticeStepsCase : public ::testing::TestWithParam<StepsRow> {};

// Compares whole vectors, so the steps' order and each step's key list must match. The chord row
// shows keys come out sorted: pressed 7, 0, 4, expected {0, 4, 7}.
TEST_P(PracticeStepsCase, GroupsPresses) {
    EXPECT_EQ(practiceSteps(GetParam().events), GetParam().steps);
}

// The rows pin down the chord window. In "chord", presses 0.02 and 0.04 s after the first still
// group. In the window row, 0.06 s after the first starts a new step, and a gap of exactly 0.05 s
// also starts one, so the window is above 0.04 s and at most 0.05 s. In the numbered score, six
// entries give five steps, because the entry "0,1" yields none.
INSTANTIATE_TEST_SUITE_P(
    Songs, PracticeStepsCase,
    ::testing::Values(
        StepsRow{"empty", {}, {}}, StepsRow{"only_releases", {{0.1f, R}, {0.2f, R}}, {}},
        StepsRow{
            "single_notes", {{0.5f, press(0)}, {0.3f, R}, {0.2f, press(4)}, {0.3f, R}}, {{0}, {4}}},
        StepsRow{"starts_with_release",
                 {{0.0f, R}, {0.01f, press(7)}, {0.5f, R}, {0.01f, press(9)}},
                 {{7}, {9}}},
        // A chord as typed: presses 10 to 30 ms apart, listed in any order.
        StepsRow{
            "chord",
            {{1.0f, press(7)}, {0.02f, press(0)}, {0.02f, press(4)}, {0.4f, R}, {0.1f, press(2)}},
            {{0, 4, 7}, {2}}},
        // The gaps add up from the step's first press: the third press is 0.06 s after it.
        StepsRow{"chord_window_counts_from_first_press",
                 {{0.0f, press(0)}, {0.03f, press(4)}, {0.03f, press(7)}},
                 {{0, 4}, {7}}},
        StepsRow{"gap_of_exactly_the_window_is_a_new_step",
                 {{0.0f, press(0)}, {0.05f, press(4)}},
                 {{0}, {4}}},
        StepsRow{"release_separates_even_without_pause",
                 {{0.0f, press(0)}, {0.0f, R}, {0.0f, press(4)}},
                 {{0}, {4}}},
        // A release's own gap is not carried into the next step.
        StepsRow{"release_gap_not_counted",
                 {{0.0f, press(0)}, {0.04f, R}, {0.0f, press(4)}, {0.01f, press(7)}},
                 {{0}, {4, 7}}},
        StepsRow{"repeated_key_with_releases",
                 {{0.2f, press(12)}, {0.2f, R}, {0.2f, press(12)}, {0.2f, R}},
                 {{12}, {12}}},
        StepsRow{"repeated_key_held_over",
                 {{0.2f, press(12)}, {0.3f, press(12)}, {0.3f, press(12)}},
                 {{12}, {12}, {12}}},
        StepsRow{"same_key_twice_in_a_chord_counts_once",
                 {{0.0f, press(5)}, {0.01f, press(5)}, {0.01f, press(9)}},
                 {{5, 9}}},
        StepsRow{"keys_outside_the_keyboard_are_left_out",
                 {{0.0f, press(44)}, {0.5f, press(-1)}, {0.5f, press(3)}},
                 {{3}}},
        // A MIDI input's note on a key is that key's press; one off the keys is left out.
        StepsRow{"midi_input_notes_count_as_their_keys",
                 {{0.0f, note(48, 0x40, 12)},
                  {0.02f, note(20, 0x40, KeyAction::NoKey)},
                  {0.01f, note(52, 0x7F, 16)},
                  {0.3f, noteOff(48)},
                  {0.0f, noteOff(52)},
                  {0.0f, noteOff(20)},
                  {0.01f, note(55, 0x30, 19)}},
                 {{12, 16}, {19}}},
        StepsRow{"note_name_file",
                 read("琴键倍数:1\r\n0.100 , C    | 0.010 , E    | 0.300 , 抬起 | 0.200 , #d1  | "
                      "\r\n0.500 , 抬起 | \r\n\r\n"),
                 {{0, 4}, {27}}},
        StepsRow{
            "numbered_score",
            read("简谱倍数:0.5\r\n音符比例:0.8\r\n音符最长:4\r\n1,1|2,1|0,1|+3,2|-5,1|#4,1\r\n"),
            {{12}, {14}, {28}, {7}, {18}}},
        StepsRow{"empty_file", read(""), {}}));

// Four hits (4, 0, 7, 2) and two misses: the early 2 and key 43. A repeated press of a key already
// hit counts as neither, and a press after the end returns NotPractising.
TEST(PracticeSession, WaitsForEveryKeyOfAStepAndCountsMisses) {
    FakeClock clock;
    PracticeSession session(clock, {{0, 4, 7}, {2}});
    EXPECT_EQ(session.stepCount(), 2u);
    EXPECT_EQ(session.hintKeys(), (std::vector<int>{0, 4, 7}));

    EXPECT_EQ(session.press(4), Outcome::Hit);
    EXPECT_EQ(session.hintKeys(), (std::vector<int>{0, 7}));
    EXPECT_EQ(session.press(4), Outcome::Repeated);
    EXPECT_EQ(session.press(2), Outcome::Miss); // the next step's key is early
    EXPECT_EQ(session.press(0), Outcome::Hit);
    EXPECT_EQ(session.currentStep(), 0u);
    EXPECT_EQ(session.press(7), Outcome::StepDone);
    EXPECT_EQ(session.currentStep(), 1u);
    EXPECT_EQ(session.hintKeys(), (std::vector<int>{2}));
    EXPECT_EQ(session.press(43), Outcome::Miss);
    EXPECT_EQ(session.press(2), Outcome::Finished);

    EXPECT_TRUE(session.isFinished());
    EXPECT_TRUE(session.hintKeys().empty());
    EXPECT_EQ(session.press(2), Outcome::NotPractising);
    EXPECT_EQ(session.hits(), 4);
    EXPECT_EQ(session.misses(), 2);
}

// A step's press is not carried into the next step, even when that step wants the same key.
TEST(PracticeSession, RepeatedKeyStepsNeedAPressEach) {
    FakeClock clock;
    PracticeSession session(clock, {{12}, {12}});
    EXPECT_EQ(session.press(12), Outcome::StepDone);
    EXPECT_EQ(session.hintKeys(), (std::vector<int>{12}));
    EXPECT_EQ(session.press(12), Outcome::Finished);
}

// The clock starts 10 s before midnight. Elapsed time is 4.25 + 36.98 = 41.23 s and stops at the
// last step, so the later 100 s don't count. The stray press of 5 is the one error, and the
// summary shows one decimal.
TEST(PracticeSession, TimeRunsUntilTheLastStepAcrossMidnight) {
    FakeClock clock(Clock::SecondsPerDay - 10.0);
    PracticeSession session(clock, {{0}, {2}});
    clock.advance(4.25);
    EXPECT_DOUBLE_EQ(session.elapsedSeconds(), 4.25);
    session.press(0);
    clock.advance(36.98); // past midnight
    session.press(5);
    session.press(2);
    clock.advance(100.0);
    EXPECT_NEAR(session.elapsedSeconds(), 41.23, 1e-6);
    EXPECT_EQ(practiceSummary(session), QStringLiteral("完成 2 步，错误 1 次，用时 41.2 秒"));
}

// Progress shows currentStep + 1, so after two presses it reads 3. Once finished it stays at the
// step count (24/24) rather than going past it.
TEST(PracticeSession, ProgressCountsTheCurrentStepFromOne) {
    FakeClock clock;
    // Twenty-four steps, each the single key 0, so every press of 0 finishes one step.
    std::vector<PracticeStep> steps(24, PracticeStep{0});
    PracticeSession session(clock, steps);
    EXPECT_EQ(practiceProgress(session), QStringLiteral("练习 1/24"));
    session.press(0);
    session.press(0);
    EXPECT_EQ(practiceProgress(session), QStringLiteral("练习 3/24"));
    for (int i = 0; i < 22; ++i)
        session.press(0);
    EXPECT_TRUE(session.isFinished());
    EXPECT_EQ(practiceProgress(session), QStringLiteral("练习 24/24"));
}

} // namespace
} // namespace lumeko
