/*
 * Tests the short-message packing helpers and MidiOutput, using fake devices and fake message
 * boxes. The fake devices record every open, reset, close and raw message in order, so tests
 * compare exact sequences. Channel state lives in MidiOutput: resetChannels loads the defaults and
 * sends them, while resendChannels sends whatever is stored. A failure shows one critical box and
 * leaves no open port. Sends are then dropped until a later switch succeeds.
 */
#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiOutDevices.h"

#include <gtest/gtest.h>

using namespace lumeko;
using lumeko::testing::FakeMessageBoxes;
using lumeko::testing::FakeMidiOutDevices;
using Kind = FakeMidiOutDevices::Event::Kind;

namespace {

// Status goes in the low byte, the first data byte next and the second above it. For example,
// noteOn(0, 60) gives 0x90 | 0x3C<<8 | 0x64<<16 = 0x643C90, so a note-on carries velocity 100 and
// a note-off 0. The channel fills the status's low nibble, turning 0x90 into 0x9F for channel 15.
// A program change has one data byte, so its top byte stays zero.
TEST(ShortMessage, PacksStatusAndDataBytes) {
    struct Case {
        std::uint32_t packed;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {midi::noteOn(0, 60), 0x643C90},
        {midi::noteOn(15, 127), 0x647F9F},
        {midi::noteOff(3, 48), 0x003083},
        {midi::programChange(0, 9), 0x0009C0},
        {midi::programChange(15, 127), 0x007FCF},
        {midi::controlChange(9, midi::Sustain, 127), 0x7F40B9},
        {midi::controlChange(0, midi::Volume, 100), 0x6407B0},
        {midi::controlChange(2, midi::Pan, 0), 0x000AB2},
        {midi::controlChange(4, midi::ReverbDepth, 1), 0x015BB4},
        {midi::controlChange(5, midi::ChorusDepth, 64), 0x405DB5},
        {midi::controlChange(6, midi::Modulation, 127), 0x7F01B6},
    };
    // Printing in hex shows a wrong packed word in the same form as the table.
    for (const Case& c : cases)
        EXPECT_EQ(c.packed, c.expected) << std::hex << c.packed;
}

class MidiOutputTest : public ::testing::Test {
protected:
    // Device 0 is "Synth A", 1 is "Port B" and 2 is "Port C". The switch tests address them by
    // menu index, which is the device index plus one.
    MidiOutputTest()
        : devices({QStringLiteral("Synth A"), QStringLiteral("Port B"), QStringLiteral("Port C")})
        , synth(devices, boxes) {}

    // The 112 messages of loading the defaults, channel by channel.
    static std::vector<std::uint32_t> expectedReset() {
        // One program per channel, in channel order. The six controllers after it are the same for
        // every channel, giving 16 × 7 = 112 messages.
        const int programs[16] = {0, 16, 24, 34, 48, 50, 52, 61, 80, 0, 85, 89, 91, 97, 101, 102};
        std::vector<std::uint32_t> expected;
        // The order per channel is program, volume, pan, reverb, chorus, modulation, sustain. The
        // resend test relies on this seven-message stride.
        for (int ch = 0; ch < 16; ++ch) {
            expected.push_back(midi::programChange(ch, programs[ch]));
            expected.push_back(midi::controlChange(ch, midi::Volume, 100));
            expected.push_back(midi::controlChange(ch, midi::Pan, 64));
            expected.push_back(midi::controlChange(ch, midi::ReverbDepth, 0));
            expected.push_back(midi::controlChange(ch, midi::ChorusDepth, 0));
            expected.push_back(midi::controlChange(ch, midi::Modulation, 0));
            expected.push_back(midi::controlChange(ch, midi::Sustain, 0));
        }
        return expected;
    }

    FakeMidiOutDevices devices;
    FakeMessageBoxes boxes;
    // Members are built in declaration order, so devices and boxes already exist when synth is
    // constructed with references to them.
    MidiOutput synth;
};

TEST_F(MidiOutputTest, StartUpOpensTheMapper) {
    ASSERT_TRUE(synth.findMidiOutDevices());
    EXPECT_EQ(synth.deviceCount(), 3);
    ASSERT_TRUE(synth.openMidiOut());
    // Opening at start-up touches only the mapper: one Open event and no box.
    ASSERT_EQ(devices.events.size(), 1u);
    EXPECT_EQ(devices.events[0].kind, Kind::Open);
    EXPECT_EQ(devices.events[0].deviceId, MidiOutDevices::Mapper);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MidiOutputTest, NoDeviceShowsTheErrorAndFails) {
    // With no names, the fake reports zero devices. Discovery then fails with exactly one critical
    // box whose text uses \r\n line breaks.
    devices.names.clear();
    EXPECT_FALSE(synth.findMidiOutDevices());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, FakeMessageBoxes::Shown::Kind::Critical);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Corvane - Error"));
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Unable to detect any midi output devices.\r\n\r\nTerminating..."));
}

TEST_F(MidiOutputTest, MapperOpenFailureShowsTheErrorAndFails) {
    // Discovery still succeeds here; only the mapper's open fails.
    devices.failingDevices.insert(MidiOutDevices::Mapper);
    ASSERT_TRUE(synth.findMidiOutDevices());
    EXPECT_FALSE(synth.openMidiOut());
    EXPECT_FALSE(synth.hasOpenPort());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Corvane - Error"));
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Unable to open midi output device.\r\n\r\nTerminating..."));
}

TEST_F(MidiOutputTest, ResetChannelsSendsTheDefaultsInOrder) {
    synth.openMidiOut();
    // These edits must not survive the reset. Comparing with defaultChannels() shows that reset
    // overwrites all stored state, not only what it sends.
    synth.channel(4).sustain = true;
    synth.channel(4).mute = true;
    synth.channel(0).volume = 5;
    synth.resetChannels();
    EXPECT_EQ(devices.messages(), expectedReset());
    EXPECT_EQ(synth.channels(), defaultChannels());
    EXPECT_EQ(synth.channel(1).instrumentName, QStringLiteral("明亮的钢琴"));
    EXPECT_EQ(synth.channel(1).program, 16);
    EXPECT_EQ(synth.channel(9).instrumentName, QStringLiteral("打击"));
    EXPECT_EQ(synth.channel(15).program, 102);
}

TEST_F(MidiOutputTest, ResendChannelsSendsStoredValuesAndSustainWhereSet) {
    synth.openMidiOut();
    synth.resetChannels();
    synth.channel(2).sustain = true;
    synth.channel(11).sustain = true;
    synth.channel(2).volume = 33;
    // Mute is stored but has no message, so only the volume and sustain edits show up in the
    // resend.
    synth.channel(2).mute = true; // not sent
    devices.clear();
    synth.resendChannels();

    const auto sent = devices.messages();
    ASSERT_EQ(sent.size(), 112u);
    for (int ch = 0; ch < 16; ++ch) {
        SCOPED_TRACE(ch);
        // Each channel takes seven consecutive messages, so channel 2 starts at 14. Program is at
        // +0, volume at +1 and sustain at +6.
        const auto at = static_cast<std::size_t>(ch * 7);
        EXPECT_EQ(sent[at], midi::programChange(ch, synth.channel(ch).program));
        EXPECT_EQ(sent[at + 1], midi::controlChange(ch, midi::Volume, ch == 2 ? 33 : 100));
        const int sustain = (ch == 2 || ch == 11) ? 127 : 0;
        EXPECT_EQ(sent[at + 6], midi::controlChange(ch, midi::Sustain, sustain));
    }
}

TEST_F(MidiOutputTest, SwitchToDeviceResetsClosesOpensAndResends) {
    synth.openMidiOut();
    synth.resetChannels();
    devices.clear();

    // Menu index 2 is "Port B". The old port is reset and closed before device 1 opens, and then
    // all 112 channel messages are resent.
    ASSERT_TRUE(synth.switchMidiOut(2, QStringLiteral("Port B")));
    ASSERT_GE(devices.events.size(), 3u);
    EXPECT_EQ(devices.events[0].kind, Kind::Reset);
    EXPECT_EQ(devices.events[0].deviceId, MidiOutDevices::Mapper);
    EXPECT_EQ(devices.events[1].kind, Kind::Close);
    EXPECT_EQ(devices.events[2].kind, Kind::Open);
    EXPECT_EQ(devices.events[2].deviceId, 1); // menu index - 1
    EXPECT_EQ(devices.messages().size(), 112u);
    EXPECT_EQ(devices.openPorts(), 1);

    // Menu item 0 reopens the mapper.
    devices.clear();
    // Menu index 0 opens MidiOutDevices::Mapper, not a numbered device.
    ASSERT_TRUE(synth.switchMidiOut(0, QStringLiteral("MIDI映射表(&Y)")));
    EXPECT_EQ(devices.events[2].deviceId, MidiOutDevices::Mapper);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MidiOutputTest, FailedSwitchLeavesNoPortAndDropsLaterSends) {
    synth.openMidiOut();
    // Device 2 is menu item 3. The error text repeats the label as given, ampersand included.
    devices.failingDevices.insert(2);
    ASSERT_FALSE(synth.switchMidiOut(3, QStringLiteral("Port &C")));
    EXPECT_FALSE(synth.hasOpenPort());
    EXPECT_EQ(devices.openPorts(), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Corvane - Error"));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Unable To Open Port &C"));

    devices.clear();
    synth.sendShortMessage(midi::noteOn(0, 60));
    synth.resendChannels();
    synth.closeMidiOut();
    // With no open port, sending, resending and closing produce no device events at all, not even
    // the reset that closing normally sends.
    EXPECT_TRUE(devices.events.empty());

    // A later good choice brings the sound back.
    ASSERT_TRUE(synth.switchMidiOut(1, QStringLiteral("Synth A")));
    // Menu index 1 opens device 0, and the stored channels are resent to it.
    EXPECT_EQ(devices.messages().size(), 112u);
}

TEST_F(MidiOutputTest, InstrumentChoiceSendsProgramChangeAndStoresIt) {
    synth.openMidiOut();
    synth.resetChannels();
    devices.clear();
    // Only one program change goes out, on the chosen channel, and both the name and the program
    // are stored.
    synth.applyInstrumentChoice(3, {QStringLiteral("电贝司(指弹)"), 33});
    EXPECT_EQ(devices.messages(), std::vector<std::uint32_t>{midi::programChange(3, 33)});
    EXPECT_EQ(synth.channel(3).program, 33);
    EXPECT_EQ(synth.channel(3).instrumentName, QStringLiteral("电贝司(指弹)"));
}

TEST_F(MidiOutputTest, ShutdownResetsThenClosesThePort) {
    synth.openMidiOut();
    devices.clear();
    synth.closeMidiOut();
    ASSERT_EQ(devices.events.size(), 2u);
    // The reset is sent before the close; afterwards no port remains open.
    EXPECT_EQ(devices.events[0].kind, Kind::Reset);
    EXPECT_EQ(devices.events[1].kind, Kind::Close);
    EXPECT_FALSE(synth.hasOpenPort());
}

} // namespace
