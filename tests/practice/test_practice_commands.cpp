/*
 * Drives PracticeCommands from recording files written into a scratch folder, with the file
 * dialog, message boxes and clock faked. Song text is written as UTF-8, then stored in the GBK
 * encoding the recording files use. Signal spies count starts, summaries and ends. The end-of-song
 * summary is queued rather than shown at once, so tests call processEvents before looking for it.
 * Starting a new file ends the practice in progress, and a file that fails to start leaves the
 * current practice running.
 */
#include "core/practice/PracticeCommands.h"
#include "core/practice/PracticeHistory.h"
#include "core/recording/FileNames.h"
#include "core/recording/RecordingCommands.h"
#include "core/recording/RecordingFile.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeMessageBoxes.h"
#include "recording/RecordingTestSupport.h"
#include "support/ScratchFolder.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumeko {
namespace {

using testing::FakeClock;
using testing::FakeFileDialogs;
using testing::FakeMessageBoxes;
using Kind = FakeMessageBoxes::Shown::Kind;

// C, then E with G as a chord.
const char* const TwoSteps = "琴键倍数:1\r\n0.100,C|0.300,抬起|0.200,E|0.010,G|0.300,抬起\r\n";

class PracticeCommandsTest : public ::testing::Test, protected testing::ScratchFolder {
protected:
    QString writeSong(const char* name, const char* utf8) {
        return put(name, testing::gbkBytes(QString::fromUtf8(utf8)));
    }

    FakeClock clock;
    FakeFileDialogs dialogs;
    FakeMessageBoxes boxes;
    PracticeCommands commands{clock, dialogs, boxes, QStringLiteral("songs-folder")};
    // The spies are declared after commands, so they attach to an object that already exists and
    // are destroyed before it.
    QSignalSpy started{&commands, &PracticeCommands::aboutToStart};
    QSignalSpy summaryDue{&commands, &PracticeCommands::aboutToShowSummary};
    QSignalSpy ended{&commands, &PracticeCommands::ended};
};

TEST_F(PracticeCommandsTest, MenuEntryAsksForARecordingFileInTheSongsFolder) {
    // The dialog's answer is the path to open, so the practice starts only if the dialog returns a
    // file.
    dialogs.answer = writeSong("song.vrk", TwoSteps);
    commands.chooseAndStart();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].kind, FakeFileDialogs::Asked::Kind::Open);
    EXPECT_EQ(dialogs.asked[0].filter, QStringLiteral("录制文件(*.vrk)"));
    EXPECT_EQ(dialogs.asked[0].folder, QStringLiteral("songs-folder"));
    EXPECT_TRUE(commands.isPractising());
    EXPECT_EQ(started.count(), 1);
}

TEST_F(PracticeCommandsTest, CancellingTheDialogKeepsAPracticeGoing) {
    ASSERT_TRUE(commands.start(writeSong("song.vrk", TwoSteps)));
    commands.keyPressed(0);
    // No answer is set on the fake dialog here, which the test takes as the user cancelling.
    commands.chooseAndStart();
    EXPECT_TRUE(commands.isPractising());
    EXPECT_EQ(commands.progress(), QStringLiteral("练习 2/2"));
    EXPECT_EQ(ended.count(), 0);
}

TEST_F(PracticeCommandsTest, PlayingTheSongShowsTheSummaryOnceTheLastKeyIsReleased) {
    ASSERT_TRUE(commands.start(writeSong("song.vrk", TwoSteps)));
    EXPECT_EQ(commands.progress(), QStringLiteral("练习 1/2"));
    EXPECT_EQ(commands.hintKeys(), (std::vector<int>{0}));
    // The clock moves 1.0 s here and 2.5 s later, which makes the 3.5 s the summary reports; the
    // wrong key 2 is the single error it reports.
    clock.advance(1.0);
    commands.keyPressed(2); // wrong
    commands.keyPressed(0);
    // Keys are numbered from C: C is 0, E is 4 and G is 7, so the chord step hints at 4 and 7, and
    // each key pressed drops out of the hint.
    EXPECT_EQ(commands.hintKeys(), (std::vector<int>{4, 7}));
    commands.keyPressed(7);
    EXPECT_EQ(commands.hintKeys(), (std::vector<int>{4}));
    clock.advance(2.5);
    commands.keyPressed(4);
    EXPECT_TRUE(commands.hintKeys().empty());
    // The last key sounds as long as it is held; other keys let go meanwhile change nothing.
    commands.keyReleased(7);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(summaryDue.count(), 0);

    commands.keyReleased(4);
    // Releasing the last key only queues the summary, so nothing is shown until the event loop
    // runs.
    EXPECT_TRUE(boxes.shown.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(summaryDue.count(), 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, Kind::Information);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("跟弹练习"));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("完成 2 步，错误 1 次，用时 3.5 秒"));
    EXPECT_FALSE(commands.isPractising());
    EXPECT_TRUE(commands.progress().isEmpty());
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(PracticeCommandsTest, AFinishedPracticeIsKeptInTheHistoryUnderTheSongsNotes) {
    PracticeHistory history(folderPath());
    commands.setHistory(&history);
    const QString path = writeSong("小星星.vrk", TwoSteps);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(commands.start(path));
        commands.keyPressed(0);
        if (attempt == 0)
            commands.keyPressed(9); // a miss on the second step
        commands.keyPressed(4);
        commands.keyPressed(7);
        commands.keyReleased(7);
        QCoreApplication::processEvents();
    }
    commands.start(path);
    commands.stop(); // stopped early: not kept

    // The history is keyed by songKey of the notes read back from the file, so the test reads them
    // back the same way. The song's name is the file name without its extension.
    const auto events = RecordingCommands::readToPlay(filenames::pathOf(path), boxes);
    const PracticeHistory kept(folderPath());
    const SongHistory* song = kept.song(songKey(*events));
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->name, QStringLiteral("小星星"));
    ASSERT_EQ(song->records.size(), 2u);
    EXPECT_EQ(song->records[0].misses, 1);
    EXPECT_DOUBLE_EQ(song->records[0].accuracy, 0.5);
    EXPECT_DOUBLE_EQ(song->records[1].accuracy, 1.0);
    EXPECT_EQ(song->best()->misses, 0);
}

TEST_F(PracticeCommandsTest, StoppingEndsWithoutASummary) {
    ASSERT_TRUE(commands.start(writeSong("song.vrk", TwoSteps)));
    commands.stop();
    // The second stop does nothing, so ended is still counted once.
    commands.stop();
    EXPECT_EQ(ended.count(), 1);
    commands.keyPressed(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(commands.hintKeys().empty());
}

TEST_F(PracticeCommandsTest, StoppedRightAfterTheLastPressShowsNoSummary) {
    ASSERT_TRUE(commands.start(writeSong("one.vrk", "1,C")));
    commands.keyPressed(0);
    // Releasing the only key queues the summary; the stop before processEvents must cancel it.
    commands.keyReleased(0);
    commands.stop();
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(PracticeCommandsTest, AnotherPracticeReplacesTheOneInProgress) {
    ASSERT_TRUE(commands.start(writeSong("a.vrk", TwoSteps)));
    // Starting b ends a, so ended is counted once and started twice. b's first step is B, key 11.
    ASSERT_TRUE(commands.start(writeSong("b.vrk", "1,B|1,A|1,G")));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(started.count(), 2);
    EXPECT_EQ(commands.progress(), QStringLiteral("练习 1/3"));
    EXPECT_EQ(commands.hintKeys(), (std::vector<int>{11}));
}

TEST_F(PracticeCommandsTest, FilesWithNothingToPractiseChangeNothing) {
    ASSERT_TRUE(commands.start(writeSong("song.vrk", TwoSteps)));
    // Missing and too large files are refused with the boxes a playback shows.
    struct {
        QString path;
        Kind kind;
        QString title;
        QString textStart;
    } const rows[] = {
        {path("missing.vrk"), Kind::Plain, QStringLiteral("Lumeko"),
         QStringLiteral("播放的文件不存在！")},
        {put("big.vrk", QByteArray(int(MaxRecordingFileBytes) + 1, '|')), Kind::Warning,
         QStringLiteral("Lumeko"), QStringLiteral("文件太大，无法播放：")},
        {writeSong("empty.vrk", ""), Kind::Information, QStringLiteral("跟弹练习"),
         PracticeCommands::NothingToPractise},
        {writeSong("releases.vrk", "琴键倍数:1\r\n0.5,抬起|0.5,抬起"), Kind::Information,
         QStringLiteral("跟弹练习"), PracticeCommands::NothingToPractise},
    };
    // Each row must show exactly one box and return false; the practice started first must keep
    // running through all of them.
    for (const auto& row : rows) {
        boxes.shown.clear();
        EXPECT_FALSE(commands.start(row.path)) << row.path.toStdString();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].kind, row.kind) << row.path.toStdString();
        EXPECT_EQ(boxes.shown[0].title, row.title);
        EXPECT_TRUE(boxes.shown[0].text.startsWith(row.textStart))
            << boxes.shown[0].text.toStdString();
    }
    EXPECT_TRUE(commands.isPractising());
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(ended.count(), 0);
}

// The score's click on a note: the step at or before the note's time becomes current, with
// none of its keys pressed yet.
TEST_F(PracticeCommandsTest, AChosenTimeMakesItsStepCurrent) {
    const char* const ThreeSteps =
        "琴键倍数:1\r\n0.100,C|0.300,抬起|0.200,E|0.010,G|0.300,抬起|0.200,D|0.300,抬起\r\n";
    ASSERT_TRUE(commands.start(writeSong("song.vrk", ThreeSteps)));
    QSignalSpy changed{&commands, &PracticeCommands::changed};
    // Step times come from adding up the delays: C at 0.1 s, E at 0.1 + 0.3 + 0.2 = 0.6 s with G
    // 0.01 s later, and D at 0.61 + 0.3 + 0.2 = 1.11 s.
    ASSERT_TRUE(commands.currentStepSeconds());
    EXPECT_NEAR(*commands.currentStepSeconds(), 0.1, 1e-6);
    commands.keyPressed(4); // half of the chord E G: a step left half done
    const std::vector<std::pair<double, QString>> rows = {
        {0.6, QStringLiteral("练习 2/3")},   // E G starts at 0.6 s
        {1.105, QStringLiteral("练习 3/3")}, // D at 1.11 s, within the score's rounding
        {0.0, QStringLiteral("练习 1/3")},   // before the first step: the first
        {0.65, QStringLiteral("练习 2/3")}}; // between steps: the one before
    for (const auto& [seconds, progress] : rows) {
        commands.goToStepAt(seconds);
        EXPECT_EQ(commands.progress(), progress) << seconds;
    }
    // Each of the four goToStepAt calls emits changed once, including the moves back to earlier
    // steps.
    EXPECT_EQ(changed.count(), 4);
    // The chosen step waits for all its keys again.
    EXPECT_EQ(commands.hintKeys(), (std::vector<int>{4, 7}));
    commands.stop();
    commands.goToStepAt(0.6);
    EXPECT_FALSE(commands.currentStepSeconds());
}

} // namespace
} // namespace lumeko
