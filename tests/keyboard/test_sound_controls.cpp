/*
 * Tests SoundControls, the panel whose bars and boxes set the current channel, octave, controller
 * values, sustain, mute and instrument. Each value is stored in the current channel's preset in
 * MidiOutput and sent as a MIDI message on that channel only when it changes. Switching channels
 * sends only the values in which the new channel's preset differs from the old one, and resetSound
 * rewrites every preset. Octave and channel changes go to the NoteEngine too, so the engine and
 * panel must be built on the same MidiOutput.
 */
#include "core/keyboard/NoteEngine.h"
#include "core/keyboard/SoundControls.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiOutDevices.h"

#include <gtest/gtest.h>

using namespace lumeko;
using lumeko::testing::FakeMessageBoxes;
using lumeko::testing::FakeMidiOutDevices;
using Bar = SoundControls::Bar;

namespace {

// The panel after 新建, with the messages of that cleared.
class SoundControlsTest : public ::testing::Test {
protected:
    // resetSound sends messages for every channel; clearing them leaves each test only its own.
    SoundControlsTest() {
        synth.openMidiOut();
        controls.resetSound();
        devices.clear();
    }

    FakeMidiOutDevices devices;
    FakeMessageBoxes boxes;
    MidiOutput synth{devices, boxes};
    NoteEngine engine{synth};
    SoundControls controls{synth, engine};
};

// Labels derive from the value: the channel shows value + 1 in two digits, volume, reverb and
// chorus show three digits, and pan shows value - 64, so 0 reads -64, 63 reads -01 and 64 reads
// 00. Each controller bar sends one control change on the current channel.
TEST_F(SoundControlsTest, EachBarShowsItsLabelAndSendsItsController) {
    struct Row {
        Bar bar;
        int value;
        const char* label;
        // Channel and octave rows send no message.
        int controller; // 0: nothing is sent
    };
    // Channel rows first: a channel switch shows the new channel's preset, which would
    // send whatever the rows below had changed.
    const std::vector<Row> rows = {
        {Bar::Channel, 15, " 效果 16", 0},
        {Bar::Channel, 8, " 效果 09", 0},
        {Bar::Channel, 0, " 效果 01", 0},
        {Bar::Octave, 4, " 八度音程 4", 0},
        {Bar::Octave, -3, " 八度音程 -3", 0},
        {Bar::Octave, 0, " 八度音程 0", 0},
        {Bar::Volume, 0, " 音量 000", midi::Volume},
        {Bar::Volume, 127, " 音量 127", midi::Volume},
        {Bar::Volume, 64, " 音量 064", midi::Volume},
        {Bar::Pan, 0, " 声道 -64", midi::Pan},
        {Bar::Pan, 127, " 声道 63", midi::Pan},
        {Bar::Pan, 63, " 声道 -01", midi::Pan},
        {Bar::Pan, 64, " 声道 00", midi::Pan},
        {Bar::Reverb, 127, " 混响 127", midi::ReverbDepth},
        {Bar::Reverb, 7, " 混响 007", midi::ReverbDepth},
        {Bar::Chorus, 45, " 合声 045", midi::ChorusDepth},
        {Bar::Modulation, 127, " 颤音 127", midi::Modulation},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << controls.label(row.bar).toStdString() << " to " << row.value);
        controls.setValue(row.bar, row.value);
        EXPECT_EQ(controls.label(row.bar), QString::fromUtf8(row.label));
        const auto sent = devices.takeMessages();
        if (row.controller) {
            EXPECT_EQ(sent, std::vector<std::uint32_t>{midi::controlChange(
                                controls.curChannel(), row.controller, row.value)});
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
    // The octave bar sets the engine's offset to 12 times its value, so -2 gives -24.
    EXPECT_EQ(engine.octaveOffset(), 0);
    controls.setValue(Bar::Octave, -2);
    EXPECT_EQ(engine.octaveOffset(), -24);
}

// Values go into channel 6's preset while channel 0 keeps its default volume of 100; sustain on is
// sent as 127.
TEST_F(SoundControlsTest, ValuesAreStoredInThePresetOfTheCurrentChannel) {
    controls.setValue(Bar::Channel, 6);
    controls.setValue(Bar::Volume, 90);
    controls.setValue(Bar::Pan, 10);
    controls.setSustain(true);
    EXPECT_EQ(synth.channel(6).volume, 90);
    EXPECT_EQ(synth.channel(6).pan, 10);
    EXPECT_TRUE(synth.channel(6).sustain);
    EXPECT_EQ(synth.channel(0).volume, 100);
    EXPECT_EQ(devices.takeMessages(),
              (std::vector<std::uint32_t>{midi::controlChange(6, midi::Volume, 90),
                                          midi::controlChange(6, midi::Pan, 10),
                                          midi::controlChange(6, midi::Sustain, 127)}));
    // The same value again changes nothing and sends nothing.
    controls.setValue(Bar::Volume, 90);
    controls.setSustain(true);
    EXPECT_TRUE(devices.messages().empty());
}

// Channels 3 and 4 differ only in volume (80 against 100) and sustain, so the switch sends just
// those two controllers, then both back again.
TEST_F(SoundControlsTest, ChannelSwitchSendsOnlyTheDifferingValuesOnTheNewChannel) {
    controls.setValue(Bar::Channel, 3);
    controls.setSustain(true);
    controls.setValue(Bar::Volume, 80);
    devices.clear();

    controls.setValue(Bar::Channel, 4);
    EXPECT_EQ(devices.takeMessages(),
              (std::vector<std::uint32_t>{midi::controlChange(4, midi::Volume, 100),
                                          midi::controlChange(4, midi::Sustain, 0)}));
    EXPECT_FALSE(controls.sustain());
    EXPECT_EQ(controls.instrumentName(), QStringLiteral("弦乐合奏音色1"));
    EXPECT_EQ(engine.curChannel(), 4);
    // Channel 3 keeps its pedal down and its volume.
    EXPECT_TRUE(synth.channel(3).sustain);
    EXPECT_EQ(synth.channel(3).volume, 80);

    controls.setValue(Bar::Channel, 3);
    EXPECT_EQ(devices.takeMessages(),
              (std::vector<std::uint32_t>{midi::controlChange(3, midi::Volume, 80),
                                          midi::controlChange(3, midi::Sustain, 127)}));
    // No program change on a channel switch.
}

// Channel 9, shown as 10, hides the hint; channel 10 shows it again.
TEST_F(SoundControlsTest, TheHintIsHiddenOnThePercussionChannel) {
    EXPECT_TRUE(controls.infoVisible());
    controls.setValue(Bar::Channel, 9);
    EXPECT_FALSE(controls.infoVisible());
    EXPECT_EQ(controls.label(Bar::Channel), QStringLiteral(" 效果 10"));
    EXPECT_EQ(controls.instrumentName(), QStringLiteral("打击"));
    controls.setValue(Bar::Channel, 10);
    EXPECT_TRUE(controls.infoVisible());
}

// Mute is stored in the preset and sends nothing itself; with it set, a press and release on that
// channel send nothing, and the box follows the channel.
TEST_F(SoundControlsTest, MuteSendsNothingAndStopsTheKeysOfTheChannel) {
    controls.setValue(Bar::Channel, 2);
    controls.setMute(true);
    EXPECT_TRUE(synth.channel(2).mute);
    engine.pressKey(5);
    engine.releaseKey(5);
    EXPECT_TRUE(devices.messages().empty());
    // Another channel still plays; coming back shows the box ticked again.
    controls.setValue(Bar::Channel, 1);
    EXPECT_FALSE(controls.mute());
    controls.setValue(Bar::Channel, 2);
    EXPECT_TRUE(controls.mute());
    EXPECT_TRUE(devices.messages().empty());
}

// The reset sends 112 messages, seven per channel for 16 channels, starting with a program change
// on channel 0 and ending with sustain off on channel 15. It also returns the octave to 0, the
// chord type to 3 and the panel to channel 0, and clears channel 7's reverb.
TEST_F(SoundControlsTest, NewFromChannel5ResetsEveryPresetAndEndsOnChannel0) {
    controls.setValue(Bar::Channel, 5);
    controls.setValue(Bar::Octave, 2);
    controls.chord().setBarValue(9);
    synth.channel(7).reverb = 50;
    devices.clear();

    controls.resetSound();
    const auto sent = devices.takeMessages();
    ASSERT_EQ(sent.size(), 112u);
    EXPECT_EQ(sent.front(), midi::programChange(0, 0));
    EXPECT_EQ(sent.back(), midi::controlChange(15, midi::Sustain, 0));
    EXPECT_EQ(controls.curChannel(), 0);
    EXPECT_EQ(controls.label(Bar::Channel), QStringLiteral(" 效果 01"));
    EXPECT_EQ(controls.instrumentName(), QStringLiteral("大钢琴"));
    EXPECT_EQ(controls.value(Bar::Octave), 0);
    EXPECT_EQ(engine.chordType(), 3);
    EXPECT_EQ(synth.channel(7).reverb, 0);
}

// Only the left button runs the chooser; a cancel sends nothing and keeps the name, while a choice
// sends one program change and stores both program and name in the preset. On channel 9 the
// chooser does not run, so runs stays at 2.
TEST_F(SoundControlsTest, TheInstrumentLabelRunsTheChooserAndAppliesItsChoice) {
    int runs = 0;
    QString shownToChooser;
    const auto chooseBass = [&](const QString& current) -> std::optional<InstrumentChoice> {
        ++runs;
        shownToChooser = current;
        return InstrumentChoice{QStringLiteral("电贝司(指弹)"), 33};
    };
    const auto cancel = [&](const QString&) -> std::optional<InstrumentChoice> {
        ++runs;
        return std::nullopt;
    };

    controls.setValue(Bar::Channel, 3);
    devices.clear();
    controls.instrumentLabelPressed(NoteEngine::RightButton, chooseBass);
    EXPECT_EQ(runs, 0);

    controls.instrumentLabelPressed(NoteEngine::LeftButton, cancel);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(devices.messages().empty());
    EXPECT_EQ(controls.instrumentName(), QStringLiteral("电贝司"));

    controls.instrumentLabelPressed(NoteEngine::LeftButton, chooseBass);
    EXPECT_EQ(shownToChooser, QStringLiteral("电贝司"));
    EXPECT_EQ(devices.takeMessages(), std::vector<std::uint32_t>{midi::programChange(3, 33)});
    EXPECT_EQ(controls.instrumentName(), QStringLiteral("电贝司(指弹)"));
    EXPECT_EQ(synth.channel(3).program, 33);
    EXPECT_EQ(synth.channel(3).instrumentName, QStringLiteral("电贝司(指弹)"));

    // The percussion channel's instrument cannot be chosen.
    controls.setValue(Bar::Channel, 9);
    controls.instrumentLabelPressed(NoteEngine::LeftButton, chooseBass);
    EXPECT_EQ(runs, 2);
}

} // namespace
