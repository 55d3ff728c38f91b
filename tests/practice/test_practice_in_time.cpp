/*
 * Judges in-time practice: judgeOffset sorts a key's offset from its step's due time into a timing
 * window. An InTime PracticeSession uses the fake clock to judge each step by its first key and
 * moves on when a step's window passes. practiceResults and practiceSummary then turn the session
 * into counts, timing statistics and text. The last test runs a waiting session, which has no due
 * times, to check the count of steps in a row without a miss.
 */
#include "core/practice/PracticeResults.h"
#include "core/practice/PracticeSession.h"
#include "core/practice/TimingJudgement.h"
#include "fakes/FakeClock.h"

#include <gtest/gtest.h>

namespace lumeko {
namespace {

using testing::FakeClock;
using Outcome = PracticeSession::Outcome;

struct JudgementRow {
    double offsetMs;
    std::optional<Judgement> judgement;
};

TEST(TimingJudgement, BoundariesAreInclusiveOnBothSides) {
    const JudgementRow rows[] = {
        {0, Judgement::Accurate},   {49, Judgement::Accurate}, {50, Judgement::Accurate},
        {-50, Judgement::Accurate}, {51, Judgement::Late},     {-51, Judgement::Early},
        {149, Judgement::Late},     {150, Judgement::Late},    {151, Judgement::Missed},
        {-149, Judgement::Early},   {-150, Judgement::Early},  {-151, std::nullopt},
        {5000, Judgement::Missed},
    };
    for (const auto& row : rows)
        EXPECT_EQ(judgeOffset(row.offsetMs / 1e3), row.judgement) << row.offsetMs << " ms";
}

// Steps C at 1.0 s, E+G at 2.0 s, A at 3.0 s; the song starts 2 s (a count-in) from now.
class InTimeSession : public ::testing::Test {
protected:
    FakeClock clock;
    // start is read before the session is built, so the session's song time 0 is start + 2.0, the
    // same base that at uses.
    const double start = clock.now;
    PracticeSession session{
        clock, {{0}, {4, 7}, {9}}, PracticeSession::InTime{{1.0, 2.0, 3.0}, clock.now + 2.0}};

    // Moves to this time of the song.
    void at(double songSeconds) { clock.now = start + 2.0 + songSeconds; }
};

TEST_F(InTimeSession, JudgesEachStepByItsFirstKeyAndGoesOnWithoutWaiting) {
    at(0.5);
    EXPECT_EQ(session.press(0), Outcome::Miss) << "more than 150 ms early is not the step's";
    at(0.96);
    // 0.96 s is 40 ms before step 1's 1.0 s, which is accurate.
    EXPECT_EQ(session.press(0), Outcome::StepDone);
    at(2.08);
    // 80 ms late is Late. Hit means the chord still waits for its other key.
    EXPECT_EQ(session.press(7), Outcome::Hit);
    at(2.12); // the chord's second key, still in time: its first key's time counts
    EXPECT_EQ(session.press(4), Outcome::StepDone);
    at(3.14);
    EXPECT_FALSE(session.advance());
    // Step 3 is due at 3.0 s, so at 3.14 s it is 140 ms late; its 150 ms window ends 0.01 s later.
    EXPECT_NEAR(*session.secondsUntilMissed(), 0.01, 1e-6);
    at(3.16);
    EXPECT_TRUE(session.advance()) << "the last step's window has passed";
    EXPECT_TRUE(session.isFinished());
    EXPECT_EQ(session.judgements(),
              (std::vector{Judgement::Accurate, Judgement::Late, Judgement::Missed}));

    const PracticeResults results = practiceResults(session);
    EXPECT_EQ(results.steps, 3);
    EXPECT_EQ(results.misses, 2) << "the early key and the missed step";
    EXPECT_NEAR(results.meanOffsetMs, 20.0, 1e-6); // -40 and +80
    // Offsets of -40 and +80 ms have a mean of +20; each is 60 ms from that mean, which gives the
    // spread of 60.
    EXPECT_NEAR(results.spreadMs, 60.0, 1e-6);
    EXPECT_EQ(results.longestCleanRun, 1);
    EXPECT_NEAR(results.accuracy, 1.0 / 3.0, 1e-9);
    // The first line is skipped, so only the lines added for in-time practice are compared: one of
    // three steps each was accurate, late and missed, none was early.
    EXPECT_EQ(practiceSummary(session).section(QLatin1Char('\n'), 1),
              QStringLiteral("准确 33%，稍早 0%，稍晚 33%，错过 33%\n"
                             "平均偏差 +20 毫秒，波动 60 毫秒\n"
                             "最长连续无错 1 步"));
}

TEST_F(InTimeSession, AStepNotPlayedInTimeIsMissedAndTheNextIsCurrent) {
    at(2.0);
    // At 2.0 s, step 1 is a full second past its 150 ms window, so it is missed, and E is judged
    // as step 2's first key.
    EXPECT_EQ(session.press(4), Outcome::Hit) << "step 1 was missed; E belongs to step 2";
    EXPECT_EQ(session.currentStep(), 1u);
    EXPECT_EQ(session.hintKeys(), std::vector<int>{7});
    at(10.0);
    // At 10 s every window has passed, so the session has ended and currentStep is the count of
    // steps.
    EXPECT_EQ(session.press(9), Outcome::NotPractising);
    EXPECT_EQ(session.currentStep(), 3u);
    EXPECT_EQ(session.judgements(),
              (std::vector{Judgement::Missed, Judgement::Missed, Judgement::Missed}));
    EXPECT_FALSE(session.isClean());
}

TEST(PracticeSessionRuns, TheLongestRunWithoutAMissCountsStepsInWaitingPractice) {
    FakeClock clock;
    PracticeSession session(clock, {{0}, {2}, {4}, {5}, {7}});
    session.press(0);
    // Key 1 belongs to no step, so it is a miss on the second step and leaves it unclean.
    session.press(1); // a miss on the second step
    session.press(2);
    session.press(4);
    session.press(5);
    session.press(7);
    // Steps 3 to 5 follow the miss with none of their own, giving a run of 3; four of the five
    // steps are clean.
    EXPECT_EQ(session.longestCleanRun(), 3);
    EXPECT_EQ(session.cleanSteps(), 4);
    EXPECT_FALSE(session.isClean());
    EXPECT_EQ(practiceSummary(session).count(QLatin1Char('\n')), 0) << "waiting: as before";
}

} // namespace
} // namespace lumeko
