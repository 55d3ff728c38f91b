/*
 * Builds the recorder panel from real Qt widgets, the note engine on a fake MIDI port, and a fake
 * clock, timer, dialogs and message boxes, then drives it only through button clicks, menu actions
 * and the repeat box. The helpers read back what a user would see: which recording-frame buttons
 * are enabled and which song-list entry carries the check mark. Songs are written as GBK bytes
 * under the 录制 folder of a temporary program folder before the list is loaded. A panel can be
 * rebuilt on the same folders to check what it offers back from the previous one.
 */
#include "EngineOnFakePort.h"
#include "RecordingTestSupport.h"

#include "core/midi/ShortMessage.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingCommands.h"
#include "core/recording/SongList.h"
#include "core/recording/TakeRecovery.h"
#include "ui/recording/RecorderPanel.h"
#include "ui/recording/RecordingFrame.h"
#include "ui/recording/SongListMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumeko {
namespace {

using C = RecordingButton;

// The panel on real widgets, the note engine on a fake port, and fake system services.
class RecorderPanelTest : public ::testing::Test, protected testing::EngineOnFakePort {
protected:
    RecorderPanelTest() {
        // A checked placeholder first entry, which the song list keeps when there is no recordings
        // folder.
        songListMenu.addAction(QStringLiteral("列表01"))->setCheckable(true);
        songListMenu.actions().first()->setChecked(true);
    }

    RecorderPanel& panel(const QString& programFolder, const QString& takeFolder = {}) {
        // The previous panel is destroyed before the next is built, so two panels never hold the
        // same widgets and fakes at once; the recovery test rebuilds this way to act as a new
        // start of the program.
        panel_.reset();
        panel_ = std::make_unique<RecorderPanel>(RecorderParts{.window = window,
                                                               .engine = engine,
                                                               .recordingFrame = recordingFrame,
                                                               .repeatBox = repeatBox,
                                                               .songListMenu = songListMenu,
                                                               .messages = messages,
                                                               .clock = clock,
                                                               .timer = timer,
                                                               .dialogs = dialogs,
                                                               .output = synth,
                                                               .programFolder = programFolder,
                                                               .takeFolder = takeFolder});
        return *panel_;
    }

    // Writes a song file as GBK bytes into the 录制 subfolder, creating the folder if needed; the
    // name is taken as UTF-8.
    void addSong(const char* name, const QString& text) {
        QDir(programFolder.path()).mkpath(QStringLiteral("录制"));
        QFile file(programFolder.filePath(QStringLiteral("录制/") + QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(testing::gbkBytes(text));
    }

    // Ids of the enabled buttons as ints, in the order of AllRecordingButtons, so they compare
    // against literal lists such as {0, 11}.
    std::vector<int> enabledButtons() const {
        std::vector<int> enabled;
        for (const RecordingButton id : AllRecordingButtons) {
            if (recordingFrame.button(id)->isEnabled())
                enabled.push_back(static_cast<int>(id));
        }
        return enabled;
    }

    // Each song-list entry's text, with a trailing "*" on the checked one.
    QStringList captions() const {
        QStringList texts;
        for (const QAction* action : songListMenu.actions())
            texts << action->text() + (action->isChecked() ? "*" : "");
        return texts;
    }

    QWidget window;
    RecordingFrame recordingFrame{&window};
    QCheckBox repeatBox{&window};
    QMenu songListMenu;
    QTemporaryDir programFolder;
    // Declared last among the members so it is destroyed before the widgets and folder it was
    // built on.
    std::unique_ptr<RecorderPanel> panel_;
};

TEST_F(RecorderPanelTest, ButtonsFollowTheCommands) {
    panel(programFolder.path());
    EXPECT_EQ(enabledButtons(), std::vector<int>({0, 11}));
    recordingFrame.button(C::Start)->click();
    EXPECT_EQ(enabledButtons(), std::vector<int>({1}));
    clock.advance(1);
    engine.pressKey(7);
    recordingFrame.button(C::End)->click();
    EXPECT_EQ(enabledButtons(), std::vector<int>({0, 2, 3, 11}));
    EXPECT_EQ(panel_->recorder().recording().size(), 1u);

    // With the repeat box ticked, each wake-up keeps the playback going instead of ending in the
    // idle set.
    repeatBox.setChecked(true);
    recordingFrame.button(C::Replay)->click();
    EXPECT_EQ(enabledButtons(), std::vector<int>({12}));
    for (int i = 0; i < 3; ++i) {
        clock.advance(1);
        timer.fire();
    }
    EXPECT_EQ(enabledButtons(), std::vector<int>({12})) << "repeats while the repeat box is ticked";
    // The stop takes effect on the next wake-up, after which no further wake-up is scheduled.
    recordingFrame.button(C::Stop)->click();
    timer.fire();
    EXPECT_EQ(enabledButtons(), std::vector<int>({0, 2, 3, 11}));
    EXPECT_FALSE(timer.isPending());
}

TEST_F(RecorderPanelTest, SongListPlaysTheChosenSong) {
    addSong("b.vrk", QStringLiteral("0.1,E"));
    addSong("A.vrk", QStringLiteral("0.1,D"));
    addSong("readme.txt", QStringLiteral("0.1,C"));
    // Only the .vrk files are listed, sorted without regard to case, and the first one is checked;
    // readme.txt is skipped.
    panel(programFolder.path()).loadSongList();
    EXPECT_EQ(captions(), QStringList({"A.vrk*", "b.vrk"}));

    panel_->songList().songItem(1)->trigger();
    EXPECT_EQ(captions(), QStringList({"A.vrk", "b.vrk*"}));
    EXPECT_EQ(enabledButtons(), std::vector<int>({12}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(dialogs.asked.empty());
    // Clears what starting the song sent so that only the song's own notes are compared.
    devices.clear();
    clock.advance(0.2);
    timer.fire();
    // E (key 4, note 40) sounded, then the end of the song released it.
    EXPECT_EQ(devices.messages(),
              std::vector<std::uint32_t>({midi::noteOn(0, 40), midi::noteOff(0, 40)}));

    // Deleted since the start: the message, and nothing new plays.
    QFile::remove(programFolder.filePath(QStringLiteral("录制/A.vrk")));
    // The check mark moves to the triggered entry even though its file is gone.
    panel_->songList().songItem(0)->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("播放的文件不存在！"));
    EXPECT_EQ(captions(), QStringList({"A.vrk*", "b.vrk"}));
    // The open dialog of 播放文件 is not involved once a song was chosen.
    EXPECT_TRUE(dialogs.asked.empty());
}

// 保存 and 播放文件 start in 录制, so that a take saved lands in the song list, not in the
// folder the program happened to be started from; then in the folder last used.
TEST_F(RecorderPanelTest, SaveAndPlayFileDialogsStartInTheSongsFolderThenWhereTheLastFileWas) {
    // The folder is created here so the dialogs have it to start in; in the next test it is
    // missing.
    const QString songs = songs::recordingsFolder(programFolder.path());
    QDir().mkpath(songs);
    panel(programFolder.path());
    recordingFrame.button(C::Start)->click();
    clock.advance(1);
    engine.pressKey(7);
    recordingFrame.button(C::End)->click();
    // Collects and clears the start folders of the dialogs asked so far, so each check sees only
    // the clicks since the last one.
    const auto folders = [this] {
        QStringList started;
        for (const auto& asked : dialogs.asked)
            started << asked.folder;
        dialogs.asked.clear();
        return started;
    };

    // Cancelled dialogs change nothing.
    recordingFrame.button(C::Save)->click();
    recordingFrame.button(C::PlayFile)->click();
    EXPECT_EQ(folders(), QStringList({songs, songs}));

    QTemporaryDir elsewhere;
    dialogs.answer = elsewhere.filePath(QStringLiteral("曲子.vrk"));
    // A save that succeeds moves the starting folder of both dialogs to where the file went; this
    // save itself still started in the songs folder.
    recordingFrame.button(C::Save)->click();
    ASSERT_TRUE(QFileInfo::exists(*dialogs.answer));
    // Back to cancelling, so the next two clicks only record where their dialogs started.
    dialogs.answer.reset();
    recordingFrame.button(C::PlayFile)->click();
    recordingFrame.button(C::Save)->click();
    EXPECT_EQ(folders(), QStringList({songs, elsewhere.path(), elsewhere.path()}));
}

TEST_F(RecorderPanelTest, WithoutTheSongsFolderTheDialogsStartWhereTheSystemChooses) {
    panel(programFolder.path());
    recordingFrame.button(C::PlayFile)->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // An empty folder leaves the starting place to the dialog.
    EXPECT_EQ(dialogs.asked[0].folder, QString());
}

TEST_F(RecorderPanelTest, WithoutRecordingsFolderTheFirstItemStays) {
    panel(programFolder.path()).loadSongList();
    EXPECT_EQ(captions(), QStringList({"列表01*"}));
    // With only the placeholder entry, triggering it reports a missing file and the check stays
    // where it was.
    panel_->songList().songItem(0)->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("播放的文件不存在！"));
    EXPECT_EQ(captions(), QStringList({"列表01*"}));
}

TEST_F(RecorderPanelTest, TheTakeOfARunThatEndedUnsavedIsOfferedBackOnce) {
    // The folder where the unsaved take is kept, shared by every panel built in this test so each
    // one sees what the one before left.
    const QTemporaryDir data;
    // Both answers run in turn on the same folders; each pass ends with nothing left to offer, so
    // the next pass starts clean.
    for (const auto answer : {MessageBoxes::Answer::Yes, MessageBoxes::Answer::No}) {
        SCOPED_TRACE(answer == MessageBoxes::Answer::Yes ? "yes" : "no");
        // A run records a take and ends without saving it.
        panel(programFolder.path(), data.path());
        // The run is never ended and the clock never moves; the next panel call destroys this
        // panel with its two-event take unsaved.
        recordingFrame.button(C::Start)->click();
        engine.pressKey(7);
        engine.releaseKey(7);
        const Recording take = panel_->recorder().recording();
        ASSERT_EQ(take.size(), 2u);

        messages.shown.clear();
        messages.answer = answer;
        panel(programFolder.path(), data.path());
        // The question arrives through the event loop, not inside the constructor.
        EXPECT_TRUE(messages.shown.empty()) << "asked before the window could show";
        QCoreApplication::processEvents();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, testing::FakeMessageBoxes::Shown::Kind::Question);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Lumeko"));
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("上次的录制没有保存，要恢复吗?"));
        if (answer == MessageBoxes::Answer::Yes) {
            // As if just recorded: 录制回放 and 保存 take it.
            EXPECT_EQ(panel_->recorder().recording(), take);
            EXPECT_EQ(enabledButtons(), std::vector<int>({0, 2, 3, 11}));
            const QTemporaryDir saved;
            // A save that fails keeps the take.
            dialogs.answer = saved.filePath(QStringLiteral("no such folder/take.vrk"));
            recordingFrame.button(C::Save)->click();
            panel_->takeRecovery()->waitUntilWritten();
            EXPECT_TRUE(QFile::exists(panel_->takeRecovery()->filePath()));
            dialogs.answer = saved.filePath(QStringLiteral("take.vrk"));
            recordingFrame.button(C::Save)->click();
            EXPECT_TRUE(QFile::exists(*dialogs.answer));
        } else {
            EXPECT_TRUE(panel_->recorder().recording().empty());
            EXPECT_EQ(enabledButtons(), std::vector<int>({0, 11}));
        }
        // Whether saved or declined, the recovery file is removed once its pending write has
        // finished.
        panel_->takeRecovery()->waitUntilWritten();
        EXPECT_FALSE(QFile::exists(panel_->takeRecovery()->filePath()));
        // Saved or discarded: the next run offers nothing.
        messages.shown.clear();
        panel(programFolder.path(), data.path());
        QCoreApplication::processEvents();
        EXPECT_TRUE(messages.shown.empty());
    }
}

} // namespace
} // namespace lumeko
