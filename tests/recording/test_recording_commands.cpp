/*
 * Drives the recording commands through a playback fixture with a fake clock, wake-up timer, key
 * log, file dialogs and message boxes. Clicks on the recording buttons move the enabled set
 * between four button sets, and the tests follow the recorder's take into the player and back,
 * checking each key action by the clock reading it was logged at. Later tests cover the player's
 * slicing of events due at once, a playback across midnight, and reading and saving .vrk files as
 * GBK text with their messages, size limit and folder permissions.
 */
#include "FileSystemLimits.h"
#include "PlaybackFixture.h"
#include "RecordingTestSupport.h"

#include "core/recording/RecordingFile.h"
#include "support/ScratchFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace lumeko {
namespace {

using testing::FakeMessageBoxes;
using testing::sameEvents;
using Kind = testing::FakeFileDialogs::Asked::Kind;
using Buttons = std::vector<int>;

// Enabled sets as button ids: at the very start, while recording, idle with a take to replay or
// save, and while playing.
const Buttons StartSet = {0, 11};
const Buttons RecordingSet = {1};
const Buttons IdleSet = {0, 2, 3, 11};
const Buttons PlayingSet = {12};

class RecordingButtons : public testing::PlaybackFixture {};

TEST_F(RecordingButtons, EachButtonEnablesItsSet) {
    EXPECT_EQ(enabledButtons(), StartSet);
    struct Row {
        RecordingButton button;
        Buttons enabled;
    };
    // Each row sets the buttons for one command directly, without running it; Save, PlayFile and
    // Stop all land in the idle set.
    for (const Row& row :
         {Row{C::Start, RecordingSet}, Row{C::End, IdleSet}, Row{C::Replay, PlayingSet},
          Row{C::Save, IdleSet}, Row{C::PlayFile, IdleSet}, Row{C::Stop, IdleSet}}) {
        commands.enableButtonsFor(row.button);
        EXPECT_EQ(enabledButtons(), row.enabled) << static_cast<int>(row.button);
    }
}

// Practice tells the commands it runs: 停 止 is enabled with every set until it ends, and
// whether a recording or a playback runs is the set's alone.
TEST_F(RecordingButtons, PracticeKeepsStopEnabledWhateverTheSet) {
    struct Row {
        RecordingButton button;
        Buttons whilePractising;
        bool recordingOrPlaying;
    };
    // Counts buttonsChanged signals: after the reset, the repeated setPractising(true) adds none
    // and each real change adds one, even in the Replay row where the enabled set is the same
    // either way.
    int changes = 0;
    QObject::connect(&commands, &RecordingCommands::buttonsChanged, [&] { ++changes; });
    // Practice adds button 12 to the idle and recording sets and leaves the playing set as it is.
    for (const Row& row : {Row{C::Stop, {0, 2, 3, 11, 12}, false}, Row{C::Start, {1, 12}, true},
                           Row{C::Replay, PlayingSet, true}}) {
        commands.enableButtonsFor(row.button);
        const Buttons before = enabledButtons();
        changes = 0;
        commands.setPractising(true);
        EXPECT_EQ(enabledButtons(), row.whilePractising) << static_cast<int>(row.button);
        EXPECT_EQ(commands.isRecordingOrPlaying(), row.recordingOrPlaying);
        commands.setPractising(true);
        commands.setPractising(false);
        EXPECT_EQ(enabledButtons(), before);
        EXPECT_EQ(commands.isRecordingOrPlaying(), row.recordingOrPlaying);
        EXPECT_EQ(changes, 2);
    }
}

TEST_F(RecordingButtons, RecordEndReplayStopWalkThroughTheFourSets) {
    commands.clickButton(C::Start);
    EXPECT_EQ(enabledButtons(), RecordingSet);
    EXPECT_TRUE(recorder.isRecording());
    // The 20 s wait before the first key is recorded as a 0.1 s gap.
    runFor(20);
    keys.pressKey(5);
    runFor(0.3);
    keys.releaseAllKeys(ReleaseReport::Reported);
    commands.clickButton(C::End);
    EXPECT_EQ(enabledButtons(), IdleSet);
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(sameEvents(recorder.recording(), {{0.1f, press(5)}, {0.3f, R}}, 1e-4));

    keys.log.clear();
    // Replay starts at clock 20.3, so the first press is due at 20.4 and nothing has fired after
    // 0.05 s.
    commands.clickButton(C::Replay);
    EXPECT_EQ(enabledButtons(), PlayingSet);
    runFor(0.05);
    EXPECT_TRUE(keys.log.isEmpty());
    runFor(1);
    // The release of the recording reaches the recorder (were one running); the stop
    // command's release never does.
    EXPECT_EQ(keys.log, QStringList({"20.400 press 5", "20.700 release all, first reported",
                                     "20.700 release all"}));
    EXPECT_EQ(enabledButtons(), IdleSet);
    EXPECT_TRUE(commands.isStopRequested());
    EXPECT_FALSE(timer.isPending());
}

TEST_F(RecordingButtons, StopDuringPlaybackReleasesTwiceAndNeverRepeats) {
    // The 5 s gap keeps the recorded release far off, so the stop at 1 s comes while key 5 is
    // down.
    recorder.replaceRecording({{0.1f, press(5)}, {5.0f, R}, {0.1f, press(7)}});
    commands.setRepeat(true);
    commands.clickButton(C::Replay);
    runFor(1);
    // The stop releases all keys twice at 1.000, neither release reported, and the repeat does not
    // start the take again.
    commands.clickButton(C::Stop);
    runFor(10);
    EXPECT_EQ(keys.log, QStringList({"0.100 press 5", "1.000 release all", "1.000 release all"}));
    EXPECT_EQ(enabledButtons(), IdleSet);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(RecordingButtons, RepeatsUntilUnticked) {
    recorder.replaceRecording({{0.1f, press(5)}, {0.3f, R}});
    commands.setRepeat(true);
    commands.clickButton(C::Replay);
    // Each run lasts 0.4 s and the next begins at once, so the presses fall at 0.1, 0.5 and 0.9 s.
    runFor(1.05);
    EXPECT_EQ(keys.log.filter(QStringLiteral("press")),
              QStringList({"0.100 press 5", "0.500 press 5", "0.900 press 5"}));
    // Unticked during the third run: it ends and does not start again.
    commands.setRepeat(false);
    runFor(10);
    EXPECT_EQ(keys.log.filter(QStringLiteral("press")).size(), 3);
    // The third run ends at 0.9 + 0.3 = 1.2 s with the stop's release.
    EXPECT_EQ(keys.log.last(), QStringLiteral("1.200 release all"));
    EXPECT_EQ(enabledButtons(), IdleSet);
}

TEST_F(RecordingButtons, EmptyRecordingWithRepeatStopsOnce) {
    commands.setRepeat(true);
    commands.clickButton(C::Replay);
    runFor(1);
    // An empty take ends at once with the stop's single release, and the repeat does not start it
    // again.
    EXPECT_EQ(keys.log, QStringList({"0.000 release all"}));
    EXPECT_FALSE(timer.isPending());
    EXPECT_EQ(enabledButtons(), IdleSet);
}

TEST_F(RecordingButtons, EventsWithoutGapWaitForTheClockToMove) {
    // Gaps of 0 and -1 s both make their events due at the reading of the event before.
    recorder.replaceRecording({{0.1f, press(5)}, {0.0f, press(7)}, {-1.0f, press(9)}});
    commands.clickButton(C::Replay);
    clock.advance(0.2);
    timer.fire();
    // Fired at this reading; the next event needs a later one.
    EXPECT_EQ(keys.log, QStringList({"0.200 press 5"}));
    // A zero-second wake-up is asked for, to send the rest once the reading has changed.
    EXPECT_EQ(timer.pendingSeconds(), 0.0);
    // Any later reading, here 1e-6 s on, lets the rest go out, all shown at 0.200 in the log.
    runFor(1e-6);
    EXPECT_EQ(keys.log.mid(1),
              QStringList({"0.200 press 7", "0.200 press 9", "0.200 release all"}));
}

// Keys whose every press or release takes a tenth of a millisecond of the clock, as
// sending a chord to the synthesizer does.
class SlowKeys final : public KeyPlayer {
public:
    explicit SlowKeys(testing::FakeClock& clock)
        : clock_(clock) {}

    void pressKey(int) override { fired(); }
    void releaseAllKeys(ReleaseReport) override { fired(); }
    void pressNote(int, int) override { fired(); }
    void releaseNote(int) override { fired(); }
    void releaseEverything() override { fired(); }

    int count = 0;

private:
    // Every call of any kind counts once and moves the shared fake clock by 1e-4 s, so the player
    // sees time pass while it sends.
    void fired() {
        ++count;
        clock_.advance(1e-4);
    }

    testing::FakeClock& clock_;
};

TEST(PlayerSlices, EventsDueAtOnceGoOutInSlicesAndAStopEndsThemBetweenSlices) {
    testing::FakeClock clock;
    testing::FakeWakeUpTimer timer;
    SlowKeys keys(clock);
    bool stopRequested = false;
    // The last argument is how the player asks whether a stop was requested; here it reads the
    // local flag.
    Player player(clock, timer, keys, [&] { return stopRequested; });
    Recording score;
    // 100000 events with no gap, alternating a press of key 0 and a release of all, all due at
    // once.
    for (int i = 0; i < 100000; ++i)
        score.push_back({0.0f, i % 2 ? KeyAction::releaseAll() : KeyAction::press(0)});
    player.start(score);

    // Each slice sends for no more than its share of time, then wakes again at once.
    const int perSlice = int(std::lround(Player::SliceSeconds / 1e-4)) + 1;
    for (int slice = 1; slice <= 3; ++slice) {
        // The clock moves before each wake-up, since events with no gap go out only at a later
        // reading.
        clock.advance(1e-6);
        timer.fire();
        EXPECT_LE(keys.count, slice * (perSlice + 1));
        EXPECT_GE(keys.count, slice * (perSlice - 1));
        ASSERT_TRUE(timer.isPending());
        EXPECT_EQ(timer.pendingSeconds(), 0.0);
        EXPECT_TRUE(player.isPlaying());
    }

    // The stop command runs between two slices; the next wake-up ends the run.
    const int sent = keys.count;
    // The flag is read at the next wake-up, which sends nothing more to the keys and ends the run.
    stopRequested = true;
    clock.advance(1e-6);
    timer.fire();
    EXPECT_EQ(keys.count, sent);
    EXPECT_FALSE(player.isPlaying());
}

class PlaybackAtMidnight : public testing::PlaybackFixture {
protected:
    // Starts the fake clock 0.05 s before the end of the day's 86400 s.
    PlaybackAtMidnight()
        : PlaybackFixture(86399.95) {}
};

TEST_F(PlaybackAtMidnight, FirstEventDueAfterMidnightFiresAtMidnight) {
    recorder.replaceRecording({{0.1f, press(5)}, {0.5f, press(7)}});
    commands.clickButton(C::Replay);
    // The first event falls 0.1 s after the start, past midnight, and is logged at 0.050; the next
    // 0.5 s gap counts from there.
    runFor(1);
    EXPECT_EQ(keys.log, QStringList({"0.050 press 5", "0.550 press 7", "0.550 release all"}));
}

class RecordingFiles : public testing::PlaybackFixture, protected testing::ScratchFolder {
protected:
    // Asserts exactly one dialog was asked, of the given kind, with the recording-file title and
    // the .vrk filter.
    void expectAskedOnce(Kind kind) const {
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].kind, kind);
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("录制文件"));
        EXPECT_EQ(dialogs.asked[0].filter, QStringLiteral("录制文件(*.vrk)"));
    }
    // Asserts exactly one message was shown, with the program's title; only the start of its text
    // is compared, as some texts go on with a file name.
    void expectShown(FakeMessageBoxes::Shown::Kind kind, const QString& text) const {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, kind);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Lumeko"));
        EXPECT_TRUE(messages.shown[0].text.startsWith(text))
            << messages.shown[0].text.toStdString();
    }
};

TEST_F(RecordingFiles, PlayFileReadsTheChosenFileAndPlaysIt) {
    // The 琴键倍数:2 header doubles the file's gaps: 0.1 and 0.2 s become 0.2 and 0.4 s in both the
    // key log and the loaded take; C plays as key 0.
    dialogs.answer =
        put("song.vrk", testing::gbkBytes(QStringLiteral("琴键倍数:2\r\n0.1,C|0.2,抬起")));
    commands.clickButton(C::PlayFile);
    expectAskedOnce(Kind::Open);
    EXPECT_EQ(enabledButtons(), PlayingSet);
    runFor(1);
    EXPECT_EQ(keys.log, QStringList({"0.200 press 0", "0.600 release all, first reported",
                                     "0.600 release all"}));
    // The loaded file also replaces the recorder's take.
    EXPECT_TRUE(sameEvents(recorder.recording(), {{0.2f, press(0)}, {0.4f, R}}));
}

TEST_F(RecordingFiles, FileAboveTheSizeLimitIsRefusedWithAMessageNamingIt) {
    recorder.replaceRecording({{0.1f, press(9)}});
    const QString big = path("大.vrk");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes 1 MiB blocks of '|' for as long as the count written is at most the limit, so the
        // file ends larger than MaxRecordingFileBytes.
        const QByteArray bars(1 << 20, '|');
        for (qint64 written = 0; written <= MaxRecordingFileBytes; written += bars.size())
            ASSERT_EQ(file.write(bars), bars.size());
    }
    dialogs.answer = big;
    commands.clickButton(C::PlayFile);
    expectShown(FakeMessageBoxes::Shown::Kind::Warning, QStringLiteral("文件太大，无法播放："));
    // The message names the file in the platform's native path form.
    EXPECT_TRUE(messages.shown[0].text.contains(QDir::toNativeSeparators(big)));
    EXPECT_FALSE(timer.isPending());
    EXPECT_TRUE(sameEvents(recorder.recording(), {{0.1f, press(9)}}));
    EXPECT_EQ(enabledButtons(), IdleSet);
}

TEST_F(RecordingFiles, PlayFileWithoutEventsOrUnreadable) {
    recorder.replaceRecording({{0.1f, press(9)}});
    // Cancelled: nothing happens but the idle set.
    commands.clickButton(C::PlayFile);
    EXPECT_FALSE(timer.isPending());
    EXPECT_EQ(enabledButtons(), IdleSet);
    // Unreadable: ends silently, nothing plays.
    dialogs.answer = folderPath();
    commands.clickButton(C::PlayFile);
    EXPECT_FALSE(timer.isPending());
    EXPECT_TRUE(messages.shown.empty());
    // No events: the previous recording plays.
    dialogs.answer = put("empty.vrk", testing::gbkBytes(QStringLiteral("琴键倍数:1\r\n\r\n")));
    commands.clickButton(C::PlayFile);
    runFor(1);
    EXPECT_EQ(keys.log, QStringList({"0.100 press 9", "0.100 release all"}));
}

TEST_F(RecordingFiles, MissingFileShowsTheMessageAndTheRecordingGoesOn) {
    commands.clickButton(C::Start);
    // A preset path is played without opening the dialog.
    commands.setPresetPlayPath(path("gone.vrk"));
    commands.clickButton(C::PlayFile);
    expectShown(FakeMessageBoxes::Shown::Kind::Plain, QStringLiteral("播放的文件不存在！"));
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(recorder.isRecording());
    // The enabled set still turns to idle, though the recording keeps running.
    EXPECT_EQ(enabledButtons(), IdleSet);
}

TEST_F(RecordingFiles, SongDuringPlaybackStartsAtOnceAndReplacesIt) {
    recorder.replaceRecording({{0.1f, press(5)}, {2.0f, press(7)}});
    commands.clickButton(C::Replay);
    runFor(0.5);
    // The song replaces the playback at once: its press lands at 0.6 s, and key 7, due at 2.1 s,
    // never plays.
    commands.setPresetPlayPath(put("b.vrk", testing::gbkBytes(QStringLiteral("0.1,E|0.1,抬起"))));
    commands.clickButton(C::PlayFile);
    // Clearing the preset sends later PlayFile clicks to the dialog again.
    commands.setPresetPlayPath(QString());
    runFor(5);
    EXPECT_EQ(keys.log, QStringList({"0.100 press 5", "0.600 press 4",
                                     "0.700 release all, first reported", "0.700 release all"}));
}

TEST_F(RecordingFiles, SongChosenWhileRecordingEndsTheRecording) {
    commands.clickButton(C::Start);
    keys.pressKey(3);
    commands.setPresetPlayPath(put("b.vrk", testing::gbkBytes(QStringLiteral("0.1,E"))));
    commands.clickButton(C::PlayFile);
    EXPECT_FALSE(recorder.isRecording());
    // The take is now the loaded song, key 4 from E, not the key 3 pressed while recording.
    EXPECT_TRUE(sameEvents(recorder.recording(), {{0.1f, press(4)}}));
}

TEST_F(RecordingFiles, RecordingStartedDuringAPlaybackTakesItsPressesAndFirstReleases) {
    recorder.replaceRecording({{0.1f, press(5)}, {0.5f, R}, {0.5f, press(7)}, {0.5f, R}});
    commands.clickButton(C::Replay);
    // Key 5 was pressed at 0.1 s, before the recording started, so the take begins with the
    // release at 0.6 s under the 0.1 s first gap; the final stop's release is not in the take.
    runFor(0.2);
    // A missing song gives the idle set while the playback goes on.
    commands.setPresetPlayPath(path("gone.vrk"));
    commands.clickButton(C::PlayFile);
    commands.clickButton(C::Start);
    runFor(5);
    EXPECT_TRUE(sameEvents(recorder.recording(), {{0.1f, R}, {0.5f, press(7)}, {0.5f, R}}, 1e-4));
}

TEST_F(RecordingFiles, SaveWritesAfterAskingAboutAnExistingFile) {
    recorder.replaceRecording({{0.1f, press(0)}, {0.35f, R}});
    const QString take = path("take.vrk");

    commands.clickButton(C::Save); // cancelled
    expectAskedOnce(Kind::Save);
    EXPECT_FALSE(QFile::exists(take));
    EXPECT_EQ(enabledButtons(), IdleSet);

    dialogs.answer = take;
    // The file did not exist, so no overwrite question; the text shows the format: a header line,
    // then each event as a time with three decimals, a padded key name and a "|" separator, ending
    // with CRLF.
    commands.clickButton(C::Save);
    EXPECT_TRUE(messages.shown.empty());
    const auto written = contents(take);
    EXPECT_EQ(written, testing::gbkBytes(
                           QStringLiteral("琴键倍数:1\r\n0.100 , C    | 0.350 , 抬起 | \r\n")));

    // An empty take saved over the existing file first asks the overwrite question; No leaves the
    // old contents.
    recorder.replaceRecording({});
    messages.answer = MessageBoxes::Answer::No;
    commands.clickButton(C::Save);
    expectShown(FakeMessageBoxes::Shown::Kind::PlainQuestion,
                QStringLiteral("文件已经存在，需要覆盖吗?"));
    EXPECT_EQ(contents(take), written);

    messages.answer = MessageBoxes::Answer::Yes;
    commands.clickButton(C::Save);
    // With Yes the file holds only the header and an empty line.
    EXPECT_EQ(contents(take), testing::gbkBytes(QStringLiteral("琴键倍数:1\r\n\r\n")));
}

TEST_F(RecordingFiles, SavingATakeWithMidiInputNotesSaysWhatTheFileDoesNotKeep) {
    // A MIDI note press with velocity and a single-note release, which the file keeps only as a
    // press of C and a release of all.
    recorder.replaceRecording(
        {{0.1f, KeyAction::notePress(36, 0x30, 0)}, {0.35f, KeyAction::noteRelease(36)}});
    dialogs.answer = path("take.vrk");
    commands.clickButton(C::Save);
    expectShown(FakeMessageBoxes::Shown::Kind::Information,
                QStringLiteral("录制文件只保存琴键的按下和全部抬起：MIDI 输入的力度和单个音符的"
                               "抬起没有保存。"));
    EXPECT_EQ(contents(path("take.vrk")), testing::gbkBytes(QStringLiteral(
                                              "琴键倍数:1\r\n0.100 , C    | 0.350 , 抬起 | \r\n")));
}

TEST_F(RecordingFiles, InAFolderTheUserCannotWriteToOnlyAWritableFileIsSaved) {
    const QString take =
        put("take.vrk", testing::gbkBytes(QStringLiteral("琴键倍数:1\r\n0.1,C\r\n")));
    const auto old = contents(take);
    recorder.replaceRecording({{0.1f, press(0)}, {0.35f, R}});
    dialogs.answer = take;
    // Makes the folder read-only for everyone with the file in the given mode, clicks Save while
    // permission checks are enforced, then gives the owner the folder back so later steps and
    // cleanup can write to it.
    const auto saveInReadOnlyFolder = [&](QFile::Permissions fileMode) {
        messages.shown.clear();
        ASSERT_TRUE(QFile::setPermissions(take, fileMode));
        ASSERT_TRUE(QFile::setPermissions(folderPath(), QFile::ReadOwner | QFile::ExeOwner |
                                                            QFile::ReadOther | QFile::ExeOther));
        {
            testing::FilePermissionsEnforced enforced;
            commands.clickButton(C::Save);
        }
        QFile::setPermissions(folderPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };

    // A file that cannot be written either: the message, and the old file stays.
    saveInReadOnlyFolder(QFile::ReadOwner | QFile::ReadOther);
    // The first message is the overwrite question and the second the warning naming the file.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, FakeMessageBoxes::Shown::Kind::Warning);
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("文件没有保存：take.vrk")));
    EXPECT_EQ(contents(take), old);

    // A writable file there is written in place.
    saveInReadOnlyFolder(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                         QFile::WriteOther);
    EXPECT_EQ(messages.shown.size(), 1u); // the overwrite question alone
    // The written text is what recordingFileText makes from the take.
    EXPECT_EQ(contents(take), testing::gbkBytes(recordingFileText(recorder.recording())));
}

} // namespace
} // namespace lumeko
