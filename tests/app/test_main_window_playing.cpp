/*
 * Exercises how mouse clicks, PC keys and the sound panel turn into MIDI on the fake output device
 * and into red keys, window titles and recorded key reports. The fixture subscribes to the note
 * engine's recorded key events and keeps them in reports. Most tests first pick single-note mode
 * and clear the device, so each expectation lists only the notes of one key. Note numbers follow
 * from key 0 sounding 36 at the starting octave, so key n sounds 36+n.
 */
#include "MainWindowFixture.h"

#include "core/keyboard/NoteEngine.h"
#include "core/midi/ShortMessage.h"
#include "core/recording/Recording.h"
#include "ui/keyboard/KeyButton.h"
#include "ui/keyboard/KeyboardWidget.h"
#include "ui/keyboard/SoundPanel.h"
#include "ui/keyboard/Spinner.h"
#include "ui/recording/RecordingFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <set>

using namespace lumeko;

namespace {

// X keycodes of the physical keys used here.
enum X11 : unsigned { KcQ = 24, KcW = 25, KcB = 56, KcShiftL = 50, KcSpace = 65 };

class MainWindowPlaying : public lumeko::testing::MainWindowTest {
protected:
    // Every key action the note engine records is collected, so tests can check that some inputs
    // record nothing.
    MainWindowPlaying() {
        QObject::connect(&parts().noteEngine(), &NoteEngine::keyEventRecorded,
                         [this](KeyAction action) { reports.push_back(action); });
    }

    KeyButton* key(int index) const { return parts().keyboard()->key(index); }

    // Scans the 44 on-screen keys, indices 0 to 43.
    std::set<int> redKeys() const {
        std::set<int> red;
        for (int i = 0; i < 44; ++i) {
            if (key(i)->isRed())
                red.insert(i);
        }
        return red;
    }

    // Builds the expected note-on list for the given notes in the given order, the order the chord
    // is sent in.
    static std::vector<std::uint32_t> on(int channel, std::initializer_list<int> notes) {
        std::vector<std::uint32_t> out;
        for (int n : notes)
            out.push_back(midi::noteOn(channel, n));
        return out;
    }
    static std::vector<std::uint32_t> off(int channel, std::initializer_list<int> notes) {
        std::vector<std::uint32_t> out;
        for (int n : notes)
            out.push_back(midi::noteOff(channel, n));
        return out;
    }

    chords::ChordType chordType() const {
        return parts().soundPanel().controls().selection().chordType;
    }

    std::vector<KeyAction> reports;
};

TEST_F(MainWindowPlaying, AClickWithMajorSoundsTheChordAndColoursItsKeys) {
    // A major chord on key 12 (note 48) adds +4, +7 and +12, giving 48, 52, 55 and 60.
    parts().soundPanel().chordSpinner()->setValue(1); // " Major"
    sendMouse(QEvent::MouseButtonPress, 12);
    EXPECT_EQ(devices.takeMessages(), on(0, {48, 52, 55, 60}));
    EXPECT_EQ(redKeys(), (std::set<int>{12, 16, 19, 24}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumeko 8.30  字符：D 琴键：c 简谱：中音1"));
    EXPECT_EQ(key(12)->background(), QColor(255, 0, 0));
    EXPECT_TRUE(key(12)->hasFocus()) << "a clicked key takes the focus, as a button does";

    sendMouse(QEvent::MouseButtonRelease, 12);
    EXPECT_EQ(devices.takeMessages(), off(0, {48, 52, 55, 60}));
    EXPECT_TRUE(redKeys().empty());
    // After a release the title keeps two trailing spaces that the untouched title in the
    // right-click test does not have.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumeko 8.30  "));

    sendMouse(QEvent::MouseButtonPress, 40);
    // On key 40 the chord sounds 76 to 88, but only key 40 lights, because 80, 83 and 88 would be
    // keys 44, 47 and 52, past the last key 43.
    EXPECT_EQ(devices.takeMessages(), on(0, {76, 80, 83, 88}));
    EXPECT_EQ(redKeys(), std::set<int>{40});
    sendMouse(QEvent::MouseButtonRelease, 40);
}

TEST_F(MainWindowPlaying, RightAndMiddleClicksDoNothing) {
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
        clickKey(5, button);
    EXPECT_TRUE(devices.messages().empty());
    EXPECT_TRUE(redKeys().empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumeko 8.30"));
}

TEST_F(MainWindowPlaying, AfterStartAKeyPlaysMajor7th) {
    // With no setup the chord is Major 7th, so key 0 sends 36, 40, 43 and 47 (+4, +7, +11), then
    // their note-offs in the same order.
    clickKey(0);
    EXPECT_EQ(
        devices.takeMessages(),
        (std::vector<std::uint32_t>{midi::noteOn(0, 36), midi::noteOn(0, 40), midi::noteOn(0, 43),
                                    midi::noteOn(0, 47), midi::noteOff(0, 36), midi::noteOff(0, 40),
                                    midi::noteOff(0, 43), midi::noteOff(0, 47)}));
}

TEST_F(MainWindowPlaying, ChordBarAndOptionButtonsSettleTogether) {
    SoundPanel& p = parts().soundPanel();
    QTest::mouseClick(p.singleNoteButton(), Qt::LeftButton);
    EXPECT_EQ(p.chordSpinner()->value(), 0);
    EXPECT_EQ(p.chordLabel()->text(), QStringLiteral(" Note"));
    EXPECT_EQ(chordType(), chords::ChordType::SingleNote);

    // The up arrow from 单音 ends at Major 7th with 和弦 selected.
    QTest::mouseClick(p.chordSpinner()->upArrow(), Qt::LeftButton);
    EXPECT_EQ(p.chordSpinner()->value(), 3);
    EXPECT_EQ(p.chordLabel()->text(), QStringLiteral(" Major 7th"));
    EXPECT_TRUE(p.chordButton()->isChecked());

    // Value 3 is Major 7th and the next step up is Minor 7th; four down clicks from there reach 0
    // and switch back to single note.
    QTest::mouseClick(p.chordSpinner()->upArrow(), Qt::LeftButton);
    EXPECT_EQ(p.chordLabel()->text(), QStringLiteral(" Minor 7th"));
    EXPECT_EQ(chordType(), chords::ChordType::Minor7th);
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(p.chordSpinner()->downArrow(), Qt::LeftButton);
    EXPECT_EQ(p.chordSpinner()->value(), 0);
    EXPECT_TRUE(p.singleNoteButton()->isChecked());
    EXPECT_FALSE(p.chordButton()->isChecked());

    // Pressing the chord button returns to Major 7th, not to the Minor 7th last shown.
    QTest::mouseClick(p.chordButton(), Qt::LeftButton);
    EXPECT_EQ(p.chordSpinner()->value(), 3);
    EXPECT_EQ(chordType(), chords::ChordType::Major7th);
}

TEST_F(MainWindowPlaying, OctaveBarMovesEveryNote) {
    SoundPanel& p = parts().soundPanel();
    QTest::mouseClick(p.singleNoteButton(), Qt::LeftButton);
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(p.octaveSpinner()->downArrow(), Qt::LeftButton);
    // Five down clicks leave the value at -3, and key 0 then sounds 36 - 3*12 = 0.
    EXPECT_EQ(p.octaveSpinner()->value(), -3);
    EXPECT_EQ(p.octaveLabel()->text(), QStringLiteral(" 八度音程 -3"));
    clickKey(0);
    EXPECT_EQ(devices.takeMessages(),
              (std::vector<std::uint32_t>{midi::noteOn(0, 0), midi::noteOff(0, 0)}));
}

TEST_F(MainWindowPlaying, PcKeysPlayThroughTheWindowWithoutBeingConsumed) {
    QTest::mouseClick(parts().soundPanel().singleNoteButton(), Qt::LeftButton);
    // The check box takes focus so the test shows that PC keys still play while another control
    // has the keyboard focus.
    parts().repeatBox()->setFocus();
    devices.clear();

    press(Qt::Key_Q, KcQ);
    EXPECT_EQ(devices.takeMessages(), on(0, {36}));
    release(Qt::Key_Q, KcQ);
    EXPECT_EQ(devices.takeMessages(), off(0, {36}));

    // The focused control still gets its keys: Space ticks the check box and plays nothing.
    press(Qt::Key_Space, KcSpace);
    release(Qt::Key_Space, KcSpace);
    EXPECT_TRUE(parts().repeatBox()->isChecked());
    EXPECT_TRUE(devices.messages().empty());
}

TEST_F(MainWindowPlaying, ShiftCtrlAndAutoRepeatReachTheKeyboardAsTheyShould) {
    QTest::mouseClick(parts().soundPanel().singleNoteButton(), Qt::LeftButton);
    devices.clear();
    // Each row names a key sequence and the exact messages it must send, checked in order under
    // its own trace.
    struct Row {
        const char* what;
        std::function<void()> keys;
        std::vector<std::uint32_t> sent;
    };
    const std::vector<Row> rows = {
        {"Shift+B plays key 43",
         [&] {
             // The Shift press itself carries no modifier, and B with Shift maps to key 43, note
             // 79.
             press(Qt::Key_Shift, KcShiftL, Qt::NoModifier);
             press(Qt::Key_B, KcB, Qt::ShiftModifier);
             release(Qt::Key_B, KcB, Qt::ShiftModifier);
             release(Qt::Key_Shift, KcShiftL, Qt::ShiftModifier);
         },
         {midi::noteOn(0, 79), midi::noteOff(0, 79)}},
        {"Ctrl+Q plays key 0",
         [&] {
             press(Qt::Key_Q, KcQ, Qt::ControlModifier);
             release(Qt::Key_Q, KcQ, Qt::ControlModifier);
         },
         {midi::noteOn(0, 36), midi::noteOff(0, 36)}},
        {"X11 auto-repeat presses once and releases at the real key-up",
         [&] {
             press(Qt::Key_W, KcW);
             for (int i = 0; i < 5; ++i) {
                 // The auto-repeat flag makes these paired release/press events invisible to the
                 // keyboard, so only the first press and the final real release send anything.
                 sendKey(QEvent::KeyRelease, Qt::Key_W, KcW, Qt::NoModifier, true);
                 sendKey(QEvent::KeyPress, Qt::Key_W, KcW, Qt::NoModifier, true);
             }
             release(Qt::Key_W, KcW);
         },
         {midi::noteOn(0, 38), midi::noteOff(0, 38)}},
        {"W released while Shift is held still stops",
         [&] {
             press(Qt::Key_W, KcW);
             press(Qt::Key_Shift, KcShiftL);
             // The release carries the Shift modifier that was absent at the press, and W (key 2,
             // note 38) must still be stopped.
             release(Qt::Key_W, KcW, Qt::ShiftModifier);
             release(Qt::Key_Shift, KcShiftL, Qt::ShiftModifier);
         },
         {midi::noteOn(0, 38), midi::noteOff(0, 38)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.keys();
        EXPECT_EQ(devices.takeMessages(), row.sent);
    }
    EXPECT_TRUE(redKeys().empty());
}

TEST_F(MainWindowPlaying, HeldPcKeysStopWhenTheWindowLosesTheKeyboard) {
    press(Qt::Key_Q, KcQ);
    press(Qt::Key_W, KcW);
    // Deactivating the window stands for losing the keyboard, and it must silence every held key
    // at once.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(window.get(), &deactivate);
    EXPECT_TRUE(devices.soundingNotes().empty());
    EXPECT_TRUE(redKeys().empty());
    // The key-ups that then arrive change nothing.
    const auto sent = devices.messages().size();
    release(Qt::Key_Q, KcQ);
    release(Qt::Key_W, KcW);
    EXPECT_EQ(devices.messages().size(), sent);
}

TEST_F(MainWindowPlaying, AKeyUpThatGoesToAPopUpStillReleasesTheKey) {
    press(Qt::Key_Q, KcQ);
    QMenu popup;
    popup.addAction(QStringLiteral("x"));
    popup.popup(QPoint(0, 0));
    ASSERT_NE(popup.windowHandle(), nullptr);
    // A key pressed in the pop-up plays nothing; Q's key-up ends Q's chord.
    sendKey(QEvent::KeyPress, Qt::Key_W, KcW, Qt::NoModifier, false, popup.windowHandle());
    // Q plays the default Major 7th, so the 8 messages are its four note-ons and four note-offs,
    // with nothing from W.
    sendKey(QEvent::KeyRelease, Qt::Key_Q, KcQ, Qt::NoModifier, false, popup.windowHandle());
    EXPECT_TRUE(devices.soundingNotes().empty());
    EXPECT_EQ(devices.messages().size(), 8u);
    popup.close();
}

TEST_F(MainWindowPlaying, ClosingTheWindowStopsHeldNotesWithoutRecordingTheReleases) {
    press(Qt::Key_Q, KcQ);
    sendMouse(QEvent::MouseButtonPress, 20);
    // Reports from the presses are dropped so that only reports made during the close are checked.
    reports.clear();
    window->close();
    // The reset of the port comes after the note-offs of every held key.
    EXPECT_TRUE(devices.soundingNotes().empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(synth.hasOpenPort());
}

} // namespace

// QTest's key events on a QWindow take the window system's road: the shortcut map is asked
// first, so an access key that takes the key shows here as it does for the user.
TEST_F(MainWindowPlaying, AltWithALetterPlaysWhateverMenuOrButtonUsesTheLetter) {
    // Single-note mode makes each row's expectation one note: key index plus 36.
    QTest::mouseClick(parts().soundPanel().singleNoteButton(), Qt::LeftButton);
    parts().repeatBox()->setFocus();
    devices.clear();
    struct Row {
        Qt::Key key;
        int note;
    };
    // 曲目列表(&Q), 显示(&S) and 录制开始(&S), MIDI设备(&D), 文件(&F) and 播放文件(&F), 帮助(&H),
    // 系统(&X), 录制结束(&E).
    const Row rows[] = {{Qt::Key_Q, 36}, {Qt::Key_S, 47}, {Qt::Key_D, 48}, {Qt::Key_F, 50},
                        {Qt::Key_H, 53}, {Qt::Key_X, 74}, {Qt::Key_E, 40}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        // Each letter is tried with Alt and with Ctrl, and neither may open a menu pop-up or send
        // anything beyond the key's own note.
        for (const auto modifiers : {Qt::AltModifier, Qt::ControlModifier}) {
            QTest::keyPress(window->windowHandle(), row.key, modifiers);
            EXPECT_EQ(devices.takeMessages(), on(0, {row.note}));
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            QTest::keyRelease(window->windowHandle(), row.key, modifiers);
            EXPECT_EQ(devices.takeMessages(), off(0, {row.note}));
        }
    }
    // The access keys took nothing: no recording started, no file dialog was asked for.
    EXPECT_FALSE(parts().recordingFrame()->button(RecordingButton::End)->isEnabled());
    EXPECT_TRUE(desktop.fileDialogs.asked.empty());
}

TEST_F(MainWindowPlaying, F10StillOpensTheMenus) {
    // F10 must still reach the menu bar even though letter keys with Alt are played as notes.
    QTest::keyClick(window->windowHandle(), Qt::Key_F10);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    popup->close();
    EXPECT_TRUE(devices.messages().empty());
}
