/*
 * Checks how planPracticeRun turns a PracticeSong and PracticeOptions into a PracticeRun: the
 * steps to play, their times after speed and count-in, and the timed sounds, which are
 * accompaniment messages plus metronome clicks on MetronomeChannel. The accented click marks a
 * bar's first beat. It also checks PracticeCommands in use: in-time judgements reported with each
 * step's time in the song, and loops that repeat a range of steps until enough clean passes are
 * played, then play the whole song or end with the summary.
 */
#include "core/midi/ShortMessage.h"
#include "core/practice/PracticeCommands.h"
#include "core/practice/PracticePlan.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeMessageBoxes.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumeko {
namespace {

using testing::FakeClock;

// Four steps a beat apart (0.5 s, 120 beats a minute in 3/4), the first on the second beat,
// and an accompaniment with a program change before step 3 and a note at each step.
PracticeSong fourSteps() {
    PracticeSong song;
    song.beats = SongBeats{0.5, 3};
    for (int i = 0; i < 4; ++i) {
        // Step i presses key 2i at 0.5 + 0.5i s, so steps 1 to 4 are keys 0, 2, 4 and 6 at 0.5,
        // 1.0, 1.5 and 2.0 s, each with accompaniment note 40 + i.
        song.steps.push_back({{i * 2}, 0.5 + 0.5 * i});
        song.accompaniment.push_back({0.5 + 0.5 * i, midi::noteOn(1, 40 + i)});
    }
    song.accompaniment.push_back({1.2, midi::programChange(1, 5)});
    // The program change at 1.2 s was added last, so sorting by time puts it between the notes at
    // 1.0 s and 1.5 s.
    std::ranges::sort(song.accompaniment, {}, &ScheduledMessage::seconds);
    return song;
}

std::vector<double> clickTimes(const PracticeRun& run, bool accentedOnly = false) {
    std::vector<double> times;
    for (const auto& sound : run.sounds) {
        // Only note-ons on the metronome channel count as clicks, and the accented ones are picked
        // out by their velocity.
        if (midi::statusOf(sound.message) == midi::NoteOn + MetronomeChannel &&
            (!accentedOnly || midi::data2Of(sound.message) == AccentVelocity))
            times.push_back(sound.seconds);
    }
    return times;
}

TEST(PracticePlan, InTimeACountInBarComesFirstAndTheSpeedStretchesEverything) {
    const PracticeOptions options{.mode = PracticeMode::InTime, .speedPercent = 50};
    const PracticeRun run = planPracticeRun(fourSteps(), options, false);
    // At 50% speed the 0.5 s beat becomes 1 s, and a three-beat bar gives 3 s of count-in. The
    // steps' 0.5 to 2.0 s become 1 to 4 s, which the count-in moves to 4 to 7 s.
    EXPECT_DOUBLE_EQ(run.countInSeconds, 3.0) << "a bar of three beats of a second";
    EXPECT_EQ(run.stepSeconds, (std::vector{4.0, 5.0, 6.0, 7.0}));
    // Without the metronome option only the count-in's three beats click, and only the first is
    // accented.
    EXPECT_EQ(clickTimes(run), (std::vector{0.0, 1.0, 2.0}));
    EXPECT_EQ(clickTimes(run, true), std::vector{0.0});
    EXPECT_EQ(run.sounds.front().seconds, 0.0);

    // Waiting there is no count-in; without a bar there is no accent and four clicks.
    EXPECT_EQ(planPracticeRun(fourSteps(), {}, false).countInSeconds, 0.0);
    PracticeSong recording = fourSteps();
    recording.beats.reset();
    const PracticeRun unknownBar =
        planPracticeRun(recording, {.mode = PracticeMode::InTime, .beatsPerMinute = 60}, false);
    EXPECT_EQ(clickTimes(unknownBar), (std::vector{0.0, 1.0, 2.0, 3.0}));
    EXPECT_TRUE(clickTimes(unknownBar, true).empty());
}

// Loop step 3, key 4, is at 1.5 s in the song and becomes time 0 of the run.
TEST(PracticePlan, ALoopRunsFromItsFirstStepWithTheSoundSetBeforeIt) {
    const PracticeOptions options{.loop = PracticeLoop{.firstStep = 3, .lastStep = 3},
                                  .metronome = true};
    const PracticeRun run = planPracticeRun(fourSteps(), options, true);
    EXPECT_EQ(run.steps, (std::vector<PracticeStep>{{4}}));
    EXPECT_EQ(run.stepSeconds, std::vector{0.0});
    std::vector<std::uint32_t> accompaniment;
    for (const auto& sound : run.sounds)
        if (midi::channelOf(sound.message) == 1)
            accompaniment.push_back(sound.message);
    EXPECT_EQ(accompaniment, (std::vector{midi::programChange(1, 5), midi::noteOn(1, 42)}))
        << "the program set before the loop, then only the loop's own notes";
    // The beat is 0.5 s, so 1.5 s is beat 3 counted from 0, the first beat of the second
    // three-beat bar.
    EXPECT_EQ(clickTimes(run), (std::vector{0.0, 0.5})) << "beats 1.5 s and 2.0 s of the song";
    EXPECT_EQ(clickTimes(run, true), std::vector{0.0}) << "1.5 s is a bar's first beat";
}

TEST(PracticeInTimeCommands, EachJudgementIsReportedAtItsStepsTimeInTheSong) {
    FakeClock clock;
    testing::FakeFileDialogs dialogs;
    testing::FakeMessageBoxes boxes;
    PracticeCommands commands{clock, dialogs, boxes, QStringLiteral("songs")};
    // At half speed without a count-in the steps are due at 1, 2, 3 and 4 s.
    commands.setOptions({.mode = PracticeMode::InTime, .speedPercent = 50, .countIn = false});
    QSignalSpy judged(&commands, &PracticeCommands::stepJudged);
    ASSERT_TRUE(commands.startSong(fourSteps()));
    // Pressed at 1.02 s, 20 ms after step 1 is due, which is accurate.
    clock.advance(1.02);
    commands.keyPressed(0);
    clock.advance(2.2); // 3.22 s: the second and third steps have passed
    // At 3.22 s, step 2 (due at 2 s) and step 3 (due at 3 s, 220 ms ago) are past their 150 ms
    // windows; step 4 is not yet due at 4 s.
    commands.checkTime();
    ASSERT_EQ(judged.count(), 3);
    const std::vector<std::pair<double, Judgement>> expected = {
        {0.5, Judgement::Accurate}, {1.0, Judgement::Missed}, {1.5, Judgement::Missed}};
    for (int i = 0; i < judged.count(); ++i) {
        EXPECT_DOUBLE_EQ(judged[i][0].toDouble(), expected[std::size_t(i)].first) << i;
        EXPECT_EQ(judged[i][1].value<Judgement>(), expected[std::size_t(i)].second) << i;
    }
}

class PracticeLoops : public ::testing::Test {
protected:
    void startLoop(bool thenWholeSong) {
        // Steps 2 and 3 are keys 2 and 4, so one pass of the loop is playPass({2, 4}).
        commands.setOptions({.loop = PracticeLoop{.firstStep = 2,
                                                  .lastStep = 3,
                                                  .cleanRunsNeeded = 2,
                                                  .thenWholeSong = thenWholeSong}});
        ASSERT_TRUE(commands.startSong(fourSteps()));
    }
    // Plays the current pass, with a wrong key first when asked, and releases the last key.
    void playPass(const std::vector<int>& keys, bool withMiss = false) {
        if (withMiss)
            commands.keyPressed(43);
        for (const int key : keys)
            commands.keyPressed(key);
        // Releasing the last key and running the event loop lets the pass's end take effect before
        // the next pass starts.
        commands.keyReleased(keys.back());
        QCoreApplication::processEvents();
    }

    FakeClock clock;
    testing::FakeFileDialogs dialogs;
    testing::FakeMessageBoxes boxes;
    PracticeCommands commands{clock, dialogs, boxes, QStringLiteral("songs")};
};

TEST_F(PracticeLoops, RepeatUntilCleanRunsInARowThenTheWholeSong) {
    startLoop(true);
    EXPECT_EQ(commands.progress(), QStringLiteral("练习 1/2 连续无错 0/2"));
    playPass({2, 4});
    EXPECT_EQ(commands.progress(), QStringLiteral("练习 1/2 连续无错 1/2"));
    playPass({2, 4}, true); // a miss starts the count again
    EXPECT_EQ(commands.progress(), QStringLiteral("练习 1/2 连续无错 0/2"));
    // Two clean passes in a row reach 2/2, which moves on to the whole song of four steps.
    playPass({2, 4});
    playPass({2, 4});
    EXPECT_EQ(commands.progress(), QStringLiteral("练习 1/4")) << "now the whole song";
    EXPECT_TRUE(boxes.shown.empty());
    playPass({0, 2, 4, 6});
    EXPECT_FALSE(commands.isPractising());
    EXPECT_EQ(boxes.shown.size(), 1u) << "the summary";
}

TEST_F(PracticeLoops, NotesChosenOnTheScoreBecomeTheLoop) {
    ASSERT_TRUE(commands.startSong(fourSteps()));
    commands.keyPressed(0);
    // 1.0 s and 1.5 s are the times of steps 2 and 3; the loop starts again at step 2 even though
    // key 0 had finished step 1.
    commands.loopBetween(1.0, 1.5); // the second and third steps' times
    // A loop chosen on the score needs three clean passes, shown as 0/3.
    EXPECT_EQ(commands.progress(), QStringLiteral("练习 1/2 连续无错 0/3"));
    EXPECT_EQ(commands.hintKeys(), std::vector<int>{2});
    ASSERT_TRUE(commands.options().loop);
    EXPECT_EQ(commands.options().loop->firstStep, 2);
    EXPECT_EQ(commands.options().loop->lastStep, 3);
}

TEST_F(PracticeLoops, OrStopWithTheSummary) {
    startLoop(false);
    // With thenWholeSong false, the second clean pass ends the practice and shows the summary.
    playPass({2, 4});
    playPass({2, 4});
    EXPECT_FALSE(commands.isPractising());
    EXPECT_EQ(boxes.shown.size(), 1u);
}

} // namespace
} // namespace lumeko
