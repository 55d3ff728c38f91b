#include "PlaybackFixture.h"

#include "core/midi/AccompanimentVoices.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"
#include "fakes/FakeMidiOutDevices.h"

#include <gtest/gtest.h>

namespace lumeko::testing {
namespace {

// The player with an accompaniment on an open fake port.
class PlayerAccompaniment : public PlaybackFixture {
protected:
    PlayerAccompaniment() {
        output.openMidiOut();
        devices.clear();
        player.setAccompanimentVoices(&voices);
    }

    FakeMidiOutDevices devices;
    MidiOutput output{devices, messages};
    AccompanimentVoices voices{output};
};

const auto bassOn = midi::noteOn(2, 40);
const auto bassOff = midi::noteOff(2, 40);
const auto highOn = midi::noteOn(2, 52);
const auto highOff = midi::noteOff(2, 52);

TEST_F(PlayerAccompaniment, MergesTheAccompanimentWithTheKeyboardsEventsInTime) {
    // Keys at 0.2 s and 0.6 s (release at 1.0 s); the accompaniment at 0.1, 0.6 and 0.9 s.
    player.start({{0.2f, press(5)}, {0.4f, press(7)}, {0.4f, R}},
                 {{0.1, bassOn}, {0.6, bassOff}, {0.6, highOn}, {0.9, highOff}});
    runFor(0.15);
    EXPECT_EQ(devices.takeNotes(), std::vector({bassOn}));
    EXPECT_TRUE(keys.log.isEmpty());
    runFor(0.1); // 0.25
    EXPECT_EQ(keys.log, QStringList({"0.200 press 5"}));
    runFor(0.4); // 0.65: the key at one time comes before the messages of that time
    EXPECT_EQ(keys.log.last(), "0.600 press 7");
    EXPECT_EQ(devices.takeNotes(), std::vector({bassOff, highOn}));
    runFor(0.5);
    EXPECT_EQ(devices.takeNotes(), std::vector({highOff}));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(PlayerAccompaniment, WaitsAtTheHoldWithItsNotesSoundingAndGoesOnFromThere) {
    player.start({}, {{0.0, bassOn}, {0.5, bassOff}, {0.5, highOn}, {1.5, highOff}});
    player.holdAt(0.5);
    runFor(3.0);
    EXPECT_EQ(devices.takeNotes(), std::vector({bassOn, bassOff, highOn}))
        << "what starts at the hold's own time plays";
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(timer.isPending()) << "nothing to wake for while held";

    player.holdAt(1.0); // the held run goes on as if no time had passed, to 1.0 s
    runFor(0.9);
    EXPECT_TRUE(devices.takeNotes().empty());
    player.holdAt(std::nullopt); // held at 1.0 s: the high note ends 0.5 s from now
    runFor(0.49);
    EXPECT_TRUE(devices.takeNotes().empty());
    runFor(0.02);
    EXPECT_EQ(devices.takeNotes(), std::vector({highOff}));
    EXPECT_FALSE(player.isPlaying());
}

// A stop, or a new run in its place, leaves nothing sounding and each channel's preset back.
class AccompanimentEnd : public PlayerAccompaniment, public ::testing::WithParamInterface<bool> {};

TEST_P(AccompanimentEnd, LeavesNothingSoundingAndThePresetsBack) {
    const bool byNewRun = GetParam();
    output.channel(2).program = 24;
    player.start({}, {{0.0, midi::programChange(2, 40)},
                      {0.0, bassOn},
                      {0.0, highOn},
                      {5.0, bassOff},
                      {5.0, highOff}});
    runFor(0.5);
    devices.clear();
    if (byNewRun)
        player.start({}, {});
    else
        player.stop();
    runFor(0.01);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(devices.soundingNotes().empty());
    const auto sent = devices.messages();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), midi::controlChange(2, midi::Sustain, 0));
    EXPECT_NE(std::find(sent.begin(), sent.end(), midi::programChange(2, 24)), sent.end())
        << "the channel's own instrument again";
}

INSTANTIATE_TEST_SUITE_P(StopOrNewRun, AccompanimentEnd, ::testing::Bool());

} // namespace
} // namespace lumeko::testing
