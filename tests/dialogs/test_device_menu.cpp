/*
 * Tests `DeviceMenu`, which adds one checkable item per MIDI output to a menu, the mapper item
 * first and then each device. Clicking an item reopens `MidiOutput` on that port. The fixture runs
 * the start-up sequence against three fake devices and then clears the recorded events, so each
 * test sees only what its clicks cause. The tests follow the check mark, the reset/close/open
 * order, the presets sent again after a switch, and the error box and silent output that follow a
 * failed open.
 */
#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiOutDevices.h"
#include "ui/dialogs/DeviceMenu.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <optional>

using namespace lumeko;
using lumeko::testing::FakeMessageBoxes;
using lumeko::testing::FakeMidiOutDevices;
using Kind = FakeMidiOutDevices::Event::Kind;

namespace {

// The long name lets the error text be checked with a full device name.
const QString LongName = QStringLiteral("A MIDI output port with a name of 45 characters");

// A device menu over three fake devices, after start-up opened the mapper and loaded the
// presets.
class DeviceMenuTest : public ::testing::Test {
protected:
    DeviceMenuTest() {
        synth.findMidiOutDevices();
        synth.openMidiOut();
        synth.resetChannels();
        mapper = menu.addAction(QStringLiteral("MIDI映射表(&Y)"));
        deviceMenu.emplace(menu, *mapper, synth);
        deviceMenu->addDeviceItems();
        // Start-up traffic is cleared here so that event indices in the tests begin at the first
        // click.
        devices.clear();
    }

    QStringList captions() const {
        QStringList out;
        for (const QAction* a : menu.actions())
            out << a->text();
        return out;
    }
    std::vector<int> checked() const {
        std::vector<int> out;
        // Item 0 is the mapper and item i is device id i − 1, so item 2 ("Port B") opens device 1.
        for (int i = 0; i < deviceMenu->itemCount(); ++i) {
            if (deviceMenu->deviceAction(i)->isChecked())
                out.push_back(i);
        }
        return out;
    }

    FakeMidiOutDevices devices{
        {QStringLiteral("Built-in synth"), QStringLiteral("Port B"), LongName}};
    FakeMessageBoxes boxes;
    MidiOutput synth{devices, boxes};
    QMenu menu;
    QAction* mapper = nullptr;
    std::optional<DeviceMenu> deviceMenu;
};

TEST_F(DeviceMenuTest, ListsTheMapperThenEveryDeviceWithTheMapperChecked) {
    EXPECT_EQ(captions(), (QStringList{"MIDI映射表(&Y)", "Built-in synth", "Port B", LongName}));
    EXPECT_EQ(checked(), std::vector<int>{0});
}

TEST_F(DeviceMenuTest, AClickMovesTheCheckAndResendsThePresetsToTheChosenDevice) {
    synth.channel(4).sustain = true;
    deviceMenu->deviceAction(2)->trigger();
    EXPECT_EQ(checked(), std::vector<int>{2});
    // A switch first resets and closes the old port and then opens the new one, in that order.
    ASSERT_GE(devices.events.size(), 3u);
    EXPECT_EQ(devices.events[0].kind, Kind::Reset);
    EXPECT_EQ(devices.events[1].kind, Kind::Close);
    EXPECT_EQ(devices.events[2].kind, Kind::Open);
    EXPECT_EQ(devices.events[2].deviceId, 1);
    const auto sent = devices.messages();
    // The presets are sent as 112 messages, seven for each of 16 channels. Channel 4's seventh
    // message sits at 4 × 7 + 6 and carries the sustain set just above, sent as 127.
    ASSERT_EQ(sent.size(), 112u);
    EXPECT_EQ(sent[4 * 7 + 6], midi::controlChange(4, midi::Sustain, 127));
    EXPECT_TRUE(boxes.shown.empty());

    // The checked mapper clicked again still reopens it.
    deviceMenu->deviceAction(0)->trigger();
    // The second click on the already checked mapper is recorded on its own, showing that it still
    // closes and reopens.
    devices.clear();
    deviceMenu->deviceAction(0)->trigger();
    EXPECT_EQ(checked(), std::vector<int>{0});
    EXPECT_EQ(devices.events[2].kind, Kind::Open);
    EXPECT_EQ(devices.events[2].deviceId, MidiOutDevices::Mapper);
    EXPECT_EQ(devices.messages().size(), 112u);
}

TEST_F(DeviceMenuTest, AFailedOpenLeavesNoPortUntilAnotherChoiceSucceeds) {
    // Device id 2 is the long-named port behind item 3.
    devices.failingDevices.insert(2);
    deviceMenu->deviceAction(3)->trigger();
    // The check moves to the failed choice even though no port is open.
    EXPECT_EQ(checked(), std::vector<int>{3});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Corvane - Error"));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Unable To Open ") + LongName);
    EXPECT_FALSE(synth.hasOpenPort());
    EXPECT_EQ(devices.openPorts(), 0);

    // Later notes make no sound and raise no error.
    synth.sendShortMessage(midi::noteOn(0, 60));
    // With no open port, the note is dropped without another error box.
    EXPECT_TRUE(devices.messages().empty());
    EXPECT_EQ(boxes.shown.size(), 1u);

    // The mapper's caption goes to the message with its access-key marker.
    devices.failingDevices.insert(MidiOutDevices::Mapper);
    deviceMenu->deviceAction(0)->trigger();
    // The caption goes into the message as it stands, access-key marker included.
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Unable To Open MIDI映射表(&Y)"));

    deviceMenu->deviceAction(2)->trigger();
    EXPECT_TRUE(synth.hasOpenPort());
    EXPECT_EQ(checked(), std::vector<int>{2});
    // A later successful open sends the full preset set again.
    EXPECT_EQ(devices.messages().size(), 112u);
}

} // namespace
