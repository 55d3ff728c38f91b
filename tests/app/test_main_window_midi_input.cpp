/*
 * Drives the main window through two fake MIDI input ports to check the device menu's input
 * section, and what happens when an input is chosen, played, reopened, fails or is closed. Each
 * test picks an item from the input menu or calls it directly, pushes short messages through the
 * fake input and then reads three things. These are the fake output's messages, the lit keys and
 * the window title. Item 0 of the input menu is the "none" entry, and item i opens port i-1, so
 * openPort() is -1 whenever "none" is checked.
 */
#include "MainWindowFixture.h"

#include "core/keyboard/MidiInput.h"
#include "core/midi/ShortMessage.h"
#include "ui/dialogs/MidiInputMenu.h"
#include "ui/keyboard/KeyButton.h"
#include "ui/keyboard/KeyboardWidget.h"
#include "ui/keyboard/SoundPanel.h"
#include "ui/window/MainMenus.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

using namespace lumeko;
using lumeko::testing::FakeMessageBoxes;

namespace {

const QString KeysName = QStringLiteral("Stage Keys:Stage Keys MIDI 1 24:0");
const QString ThroughName = QStringLiteral("Midi Through:Midi Through Port-0 14:0");

// The window with two input ports, as the system lists them.
class MidiInputWindowTest : public lumeko::testing::MainWindowTest {
protected:
    // One output and two inputs are listed in this order, so KeysName is port 0 and ThroughName
    // port 1.
    MidiInputWindowTest()
        : MainWindowTest({QStringLiteral("Fake Synth")}, {KeysName, ThroughName}) {}

    MidiInputMenu& inputMenu() { return window->midiInputMenu(); }
    // Lists the indices of the checked input items, so a single-element result shows exactly one
    // item is checked.
    std::vector<int> checkedInputs() {
        std::vector<int> out;
        for (int i = 0; i < inputMenu().itemCount(); ++i) {
            if (inputMenu().inputAction(i)->isChecked())
                out.push_back(i);
        }
        return out;
    }
};

TEST_F(MidiInputWindowTest, TheDeviceMenuListsTheInputsBelowTheOutputsWithNoneChecked) {
    QStringList captions;
    std::vector<bool> enabled;
    bool separatorBeforeHeading = false;
    const auto actions = parts().menus().devicesMenu()->actions();
    // Separators are not captions, so the loop records only whether the one before the input
    // heading exists.
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i]->isSeparator()) {
            separatorBeforeHeading =
                i + 1 < actions.size() && actions[i + 1]->text() == QStringLiteral("MIDI输入");
            continue;
        }
        captions << actions[i]->text();
        enabled.push_back(actions[i]->isEnabled());
    }
    EXPECT_EQ(captions, (QStringList{"MIDI映射表(&Y)", "Fake Synth", "MIDI输入", "无", KeysName,
                                     ThroughName}));
    EXPECT_TRUE(separatorBeforeHeading);
    EXPECT_FALSE(enabled[2]) << "the heading is no item to choose";
    // Index 0 is the "none" entry, which starts checked with no port open.
    EXPECT_EQ(checkedInputs(), std::vector<int>{0});
    EXPECT_EQ(desktop.midiInputs.openPort(), -1);
    EXPECT_TRUE(parts().menus().mapperAction()->isChecked()) << "the output keeps its mark";
}

TEST_F(MidiInputWindowTest, AChosenInputPlaysLightsTheKeyAndNoneClosesIt) {
    inputMenu().inputAction(1)->trigger();
    EXPECT_EQ(desktop.midiInputs.openPort(), 0);
    EXPECT_EQ(checkedInputs(), std::vector<int>{1});

    // The note-on arrives on channel 3 but is forwarded on channel 0 with its velocity, and note
    // 48 lights key 12 because key 0 plays 36.
    desktop.midiInputs.send({midi::pack(midi::NoteOn + 3, 48, 77)});
    EXPECT_EQ(devices.takeMessages(), (std::vector<std::uint32_t>{midi::noteOn(0, 48, 77)}));
    EXPECT_TRUE(parts().keyboard()->key(12)->isRed());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumeko 8.30  字符：D 琴键：c 简谱：中音1"));

    // Choosing "none" closes the port and also releases the note still held from the input.
    inputMenu().inputAction(0)->trigger();
    EXPECT_EQ(desktop.midiInputs.openPort(), -1);
    EXPECT_EQ(checkedInputs(), std::vector<int>{0});
    EXPECT_EQ(devices.takeMessages(), (std::vector<std::uint32_t>{midi::noteOff(0, 48)}));
    EXPECT_FALSE(parts().keyboard()->key(12)->isRed());
}

TEST_F(MidiInputWindowTest, TheSustainPedalPressesAndReleasesTheSustainButton) {
    inputMenu().chooseInput(1);
    // Value 127 presses the sustain button and 0 releases it, and both controller messages are
    // passed on to the output unchanged.
    desktop.midiInputs.send({midi::controlChange(0, midi::Sustain, 127)});
    EXPECT_TRUE(parts().soundPanel().sustainButton()->isChecked());
    desktop.midiInputs.send({midi::controlChange(0, midi::Sustain, 0)});
    EXPECT_FALSE(parts().soundPanel().sustainButton()->isChecked());
    EXPECT_EQ(devices.takeMessages(),
              (std::vector<std::uint32_t>{midi::controlChange(0, midi::Sustain, 127),
                                          midi::controlChange(0, midi::Sustain, 0)}));
}

TEST_F(MidiInputWindowTest, ClickingTheCheckedInputKeepsItOpenAndChecked) {
    inputMenu().inputAction(2)->trigger();
    inputMenu().inputAction(2)->trigger();
    EXPECT_EQ(desktop.midiInputs.openPort(), 1);
    // The second trigger on the already checked item opens port 1 again rather than doing nothing,
    // so two opens are counted.
    EXPECT_EQ(desktop.midiInputs.opened(), 2) << "reopened, as an output is";
    EXPECT_EQ(checkedInputs(), std::vector<int>{2});
}

TEST_F(MidiInputWindowTest, AnInputThatCannotBeOpenedShowsTheErrorAndTheCheckReturnsToNone) {
    inputMenu().inputAction(1)->trigger();
    // Port 1 is made to fail only after port 0 is open, so the test also shows that the open port
    // is closed and the check goes to "none", not back to item 1.
    desktop.midiInputs.failingPorts.insert(1);
    inputMenu().inputAction(2)->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, FakeMessageBoxes::Shown::Kind::Critical);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Corvane - Error"));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Unable To Open ") + ThroughName);
    EXPECT_EQ(checkedInputs(), std::vector<int>{0});
    EXPECT_EQ(desktop.midiInputs.openPort(), -1);
}

TEST_F(MidiInputWindowTest, TheCommandLineChoosesTheFirstPortContainingTheName) {
    // Matching is case-sensitive: lowercase "stage" finds no port.
    EXPECT_FALSE(inputMenu().chooseInputContaining(QStringLiteral("stage")));
    EXPECT_EQ(checkedInputs(), std::vector<int>{0});
    // Both port names contain " 1" (KeysName in "MIDI 1", ThroughName in " 14"), and the first,
    // port 0, is the one chosen.
    EXPECT_TRUE(inputMenu().chooseInputContaining(QStringLiteral(" 1")));
    EXPECT_EQ(desktop.midiInputs.openPort(), 0);
    EXPECT_EQ(checkedInputs(), std::vector<int>{1});
}

TEST_F(MidiInputWindowTest, ClosingTheWindowStopsTheHeldInputNotesAndClosesTheInput) {
    inputMenu().chooseInput(1);
    // Note 20 lies below key 0's 36 and has no key to light; the check is only that nothing is
    // left sounding after the close.
    desktop.midiInputs.send({midi::pack(midi::NoteOn, 60, 90), midi::pack(midi::NoteOn, 20, 90)});
    window->close();
    EXPECT_EQ(desktop.midiInputs.openPort(), -1);
    EXPECT_TRUE(devices.soundingNotes().empty());
}

} // namespace
