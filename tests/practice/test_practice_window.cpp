/*
 * Drives the main window's practice mode end to end through MainWindowTest's fakes: file dialogs,
 * message boxes, MIDI devices, synth, clock and timer. ScratchFolder holds the song files written
 * for each test. The tests follow a practice through the menu entry and its dialog, and the key
 * hint and title progress while keys are played. They cover the summary box at the end and
 * stopping early. They also check that practice, recording and playback each end the others when
 * started.
 */
#include "app/MainWindowFixture.h"

#include "core/keyboard/NoteEngine.h"
#include "core/practice/PracticeCommands.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingCommands.h"
#include "core/recording/SongList.h"
#include "recording/RecordingTestSupport.h"
#include "support/ScratchFolder.h"
#include "ui/dialogs/ExportCommands.h"
#include "ui/keyboard/KeyButton.h"
#include "ui/keyboard/KeyboardWidget.h"
#include "ui/keyboard/SoundPanel.h"
#include "ui/practice/PracticeDialog.h"
#include "ui/practice/PracticePanel.h"
#include "ui/recording/RecorderPanel.h"
#include "ui/recording/RecordingFrame.h"
#include "ui/window/MainMenus.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace lumeko;

namespace {

// Key backgrounds the tests expect. Hint marks a key of the current step, Red a sounding key, and
// White or Black a key at rest.
const QColor Hint(64, 160, 255);
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
// X keycode of W, the PC key of key 2.
constexpr unsigned KcW = 25;

// Adds song-file writing and short accessors for the keyboard, the recording buttons and the
// practice commands.
class PracticeWindow : public lumeko::testing::MainWindowTest,
                       protected lumeko::testing::ScratchFolder {
protected:
    // Every call writes the same file name, so a later song replaces the earlier one. Returns the
    // path to hand to start or to the fake file dialog.
    QString writeSong(const char* utf8) {
        return put("song.vrk", lumeko::testing::gbkBytes(QString::fromUtf8(utf8)));
    }
    // C, then D.
    bool startTwoNotes() {
        // Returns whether practice started. The tests then expect the hint on key 0 and then on
        // key 2.
        return window->practicePanel().start(writeSong("琴键倍数:1\r\n1,C|1,抬起|1,D|1,抬起"));
    }

    KeyButton* key(int index) const { return parts().keyboard()->key(index); }
    QPushButton* button(RecordingButton id) const { return parts().recordingFrame()->button(id); }
    PracticeCommands& practice() const { return window->practicePanel().commands(); }
    // Clicks through the fixture's clickKey, which sends a full press and release.
    void click(int index) { clickKey(index); }
};

// The practice entry must sit directly after the export-audio entry. The fake file dialog is
// answered in advance with a one-note song, and the test later expects that song's key 4 hinted.
TEST_F(PracticeWindow, MenuEntryFollowsTheExportEntriesAndOpensInTheSongsFolder) {
    const auto actions = parts().menus().fileMenu()->actions();
    const auto at = actions.indexOf(window->practicePanel().practiceAction());
    ASSERT_GT(at, 0);
    EXPECT_EQ(actions[at - 1], window->exportCommands().exportAudioAction());
    EXPECT_EQ(actions[at]->text(), QStringLiteral("跟弹练习(&L)..."));

    desktop.fileDialogs.answer = writeSong("1,E");
    // The practice dialog asks how to practise; 开始 takes its choices.
    QString asked;
    // trigger() blocks inside the modal dialog's event loop. A zero-delay timer runs inside that
    // loop, so it can read the dialog's title and accept it.
    QTimer::singleShot(0, [&asked] {
        if (auto* dialog = qobject_cast<PracticeDialog*>(QApplication::activeModalWidget())) {
            asked = dialog->windowTitle();
            dialog->accept();
        }
    });
    actions[at]->trigger();
    EXPECT_EQ(asked, QStringLiteral("练习方式"));
    ASSERT_EQ(desktop.fileDialogs.asked.size(), 1u);
    EXPECT_EQ(desktop.fileDialogs.asked[0].filter, QStringLiteral("录制文件(*.vrk)"));
    EXPECT_EQ(desktop.fileDialogs.asked[0].folder,
              songs::recordingsFolder(QCoreApplication::applicationDirPath()));
    // Shows the dialog, then the file dialog, then the start of practice all ran from one trigger.
    EXPECT_TRUE(key(4)->isHinted());
}

// A wrong key still sounds and counts as a miss, but neither the hint nor the progress moves. The
// right key moves both, whether it comes from the mouse or the PC keyboard.
TEST_F(PracticeWindow, TheHintMovesOnlyForTheRightKeyWhateverPlaysIt) {
    ASSERT_TRUE(startTwoNotes());
    EXPECT_EQ(key(0)->background(), Hint);
    EXPECT_EQ(key(2)->background(), White);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumeko 8.30  练习 1/2"));
    EXPECT_TRUE(button(RecordingButton::Stop)->isEnabled());

    click(5); // wrong: sounds, counts as a miss, the hint stays
    EXPECT_FALSE(devices.takeMessages().empty());
    EXPECT_EQ(key(0)->background(), Hint);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumeko 8.30  练习 1/2"));

    sendMouse(QEvent::MouseButtonPress, 0);
    // While key 0 sounds its red covers the hint, and the hint has already moved on to key 2.
    EXPECT_EQ(key(0)->background(), Red); // red wins while the key sounds
    EXPECT_EQ(key(2)->background(), Hint);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumeko 8.30  练习 2/2"));
    sendMouse(QEvent::MouseButtonRelease, 0);
    EXPECT_EQ(key(0)->background(), White);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumeko 8.30  练习 2/2"));

    // The last key from the PC keyboard sounds as long as it is held; its release brings the
    // summary, with nothing left sounding.
    press(Qt::Key_W, KcW);
    // Drops the note-on of W, so the next check sees only what happens while the key is held.
    devices.takeMessages();
    // Lets queued work run. No summary box may appear before W is released.
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(devices.takeMessages().empty()) << "the last note stopped while held";
    EXPECT_EQ(key(2)->background(), Red);
    release(Qt::Key_W, KcW);
    // The release of the last step's key finishes practice, and only then the summary box appears.
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("跟弹练习"));
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("完成 2 步，错误 1 次，用时 ")))
        << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(devices.soundingNotes().empty());
    EXPECT_FALSE(practice().isPractising());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumeko 8.30"));

    // No key out of all 44 may keep a hint once practice is over.
    for (int i = 0; i < 44; ++i)
        EXPECT_FALSE(key(i)->isHinted()) << i;
    EXPECT_FALSE(button(RecordingButton::Stop)->isEnabled());
}

// Practice counts the press itself, not the MIDI output. A muted channel sends nothing, yet the
// hint still moves to key 2, and presses made straight on the note engine finish the song.
TEST_F(PracticeWindow, ARightKeyCountsOnAMutedChannelAndFromThePlayerOfTheEngine) {
    ASSERT_TRUE(startTwoNotes());
    synth.channel(parts().soundPanel().controls().curChannel()).mute = true;
    click(0);
    EXPECT_TRUE(devices.takeMessages().empty());
    EXPECT_TRUE(key(2)->isHinted());
    // Any other source of presses goes through the engine's press too.
    parts().noteEngine().pressKey(2);
    parts().noteEngine().releaseKey(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.shown.size(), 1u);
}

// The black key of the first step (1) takes the hint. The second step's key (27) keeps its resting
// black.
TEST_F(PracticeWindow, BlackKeysTakeTheHintToo) {
    ASSERT_TRUE(window->practicePanel().start(writeSong("1,#C|1,#d1")));
    EXPECT_EQ(key(1)->background(), Hint);
    EXPECT_EQ(key(27)->background(), Black);
}

// Stop and Escape both end practice without a summary box and clear the hint, the title and the
// Stop button.
TEST_F(PracticeWindow, StopButtonAndEscEndPracticeEarly) {
    ASSERT_TRUE(startTwoNotes());
    button(RecordingButton::Stop)->click();
    EXPECT_FALSE(practice().isPractising());
    EXPECT_FALSE(key(0)->isHinted());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumeko 8.30"));
    EXPECT_FALSE(button(RecordingButton::Stop)->isEnabled());

    ASSERT_TRUE(startTwoNotes());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(practice().isPractising());
    EXPECT_FALSE(key(0)->isHinted());
    EXPECT_TRUE(boxes.shown.empty());
}

// Starting recording ends practice. Starting practice ends the recording but keeps its events.
// Replay ends practice, and a new practice stops the playback.
TEST_F(PracticeWindow, RecordingAndPlaybackAndPracticeExcludeEachOther) {
    ASSERT_TRUE(startTwoNotes());
    button(RecordingButton::Start)->click();
    EXPECT_FALSE(practice().isPractising());
    EXPECT_TRUE(window->recorderPanel().recorder().isRecording());

    // Practice ends the recording, keeping what it recorded.
    click(7);
    ASSERT_TRUE(startTwoNotes());
    EXPECT_FALSE(window->recorderPanel().recorder().isRecording());
    EXPECT_FALSE(window->recorderPanel().recorder().recording().empty());
    EXPECT_TRUE(button(RecordingButton::Stop)->isEnabled());

    button(RecordingButton::Replay)->click();
    EXPECT_FALSE(practice().isPractising());
    // Only the first 11 characters are compared, the plain title without practice progress.
    EXPECT_EQ(window->windowTitle().left(11), QStringLiteral("Lumeko 8.30"));
    EXPECT_FALSE(key(0)->isHinted());

    // A new practice stops the playback: its presses never reach the practice.
    ASSERT_TRUE(startTwoNotes());
    EXPECT_TRUE(button(RecordingButton::Replay)->isEnabled());
    // Three rounds of 5 s with a timer fire would play recorded keys if playback were still
    // running. No misses and the hint still on key 0 show it stopped.
    for (int i = 0; i < 3; ++i) {
        desktop.clock.advance(5.0);
        desktop.timer.fire();
    }
    ASSERT_TRUE(practice().isPractising());
    EXPECT_EQ(practice().session()->misses(), 0);
    EXPECT_TRUE(key(0)->isHinted());
}

} // namespace
