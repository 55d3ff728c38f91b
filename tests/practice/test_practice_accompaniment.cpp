/*
 * Runs a practice whose accompaniment is played through the real Player, AccompanimentVoices and
 * MidiOutput, with MIDI devices, clock and wake-up timer faked. The fixture links the commands to
 * the player and the player to the voices, then starts a two-step song with a timed list of
 * accompaniment messages. runFor moves the fake clock, so tests can check which messages reached
 * the device after each key press. The accompaniment plays freely up to the time of the step that
 * is waiting, stops there, and goes on once that step's keys are pressed.
 */
#include "core/midi/AccompanimentVoices.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"
#include "core/practice/PracticeCommands.h"
#include "core/recording/KeyPlayer.h"
#include "core/recording/Player.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiOutDevices.h"
#include "fakes/FakeTime.h"
#include "fakes/FakeWakeUpTimer.h"

#include <gtest/gtest.h>

namespace lumeko {
namespace {

using namespace testing;

// The accompaniment's player never plays keys.
class NoKeys final : public KeyPlayer {
public:
    void pressKey(int) override {}
    void releaseAllKeys(ReleaseReport) override {}
    void pressNote(int, int) override {}
    void releaseNote(int) override {}
    void releaseEverything() override {}
};

const auto firstOn = midi::noteOn(3, 48);
const auto firstOff = midi::noteOff(3, 48);
const auto secondOn = midi::noteOn(3, 50);
const auto thirdOn = midi::noteOn(3, 52);
const auto thirdOff = midi::noteOff(3, 52);

class PracticeAccompaniment : public ::testing::Test {
protected:
    // Clearing the devices after opening the output means the tests' takeNotes only sees what the
    // accompaniment sends. The voices must be set on the player, and the player on the commands,
    // before startRecording, so the song's accompaniment has a path to the device.
    PracticeAccompaniment() {
        output.openMidiOut();
        devices.clear();
        player.setAccompanimentVoices(&voices);
        commands.setAccompanimentPlayer(&player);
        // Key 0 at 1.0 s, key 2 at 2.0 s; the accompaniment around and between them.
        const Recording song = {{1.0f, KeyAction::press(0)},
                                {0.5f, KeyAction::releaseAll()},
                                {0.5f, KeyAction::press(2)},
                                {0.5f, KeyAction::releaseAll()}};
        EXPECT_TRUE(commands.startRecording(
            song, QStringLiteral("song"),
            {{0.5, firstOn}, {1.2, firstOff}, {1.8, secondOn}, {2.2, thirdOn}, {3.0, thirdOff}}));
    }

    void runFor(double seconds) { testing::runFor(clock, timer, seconds); }

    FakeClock clock;
    FakeWakeUpTimer timer;
    FakeFileDialogs dialogs;
    FakeMessageBoxes boxes;
    FakeMidiOutDevices devices;
    // Member order matters: output uses devices and boxes, voices uses output, and player uses
    // clock, timer and keys, so each is built after what it refers to and destroyed before it.
    MidiOutput output{devices, boxes};
    AccompanimentVoices voices{output};
    NoKeys keys;
    Player player{clock, timer, keys, [] { return false; }};
    PracticeCommands commands{clock, dialogs, boxes, QStringLiteral("songs")};
};

TEST_F(PracticeAccompaniment, PlaysUpToEachStepsTimeAndWaitsForItsKeys) {
    // Step 1 is due at 1.0 s, so only firstOn at 0.5 s plays; firstOff at 1.2 s waits however long
    // the clock runs.
    runFor(10.0);
    EXPECT_EQ(devices.takeNotes(), std::vector({firstOn})) << "nothing after the first step's time";

    commands.keyPressed(5); // a wrong key changes nothing
    runFor(10.0);
    EXPECT_TRUE(devices.takeNotes().empty());

    commands.keyPressed(0); // the step is done: on from 1.0 s to the next step's, 2.0 s
    // firstOff is 0.2 s after the step's 1.0 s, so 0.19 s is just short of it and 0.02 s more
    // passes it.
    runFor(0.19);
    EXPECT_TRUE(devices.takeNotes().empty());
    runFor(0.02);
    EXPECT_EQ(devices.takeNotes(), std::vector({firstOff}));
    runFor(10.0);
    // secondOn at 1.8 s plays, then the accompaniment stops again at the second step's 2.0 s.
    EXPECT_EQ(devices.takeNotes(), std::vector({secondOn}));

    commands.keyPressed(2); // the last step: the accompaniment plays to its end
    runFor(10.0);
    EXPECT_EQ(devices.takeNotes(), std::vector({thirdOn, thirdOff, midi::noteOff(3, 50)}))
        << "its end leaves nothing sounding, not even a note the file never ended";
}

TEST_F(PracticeAccompaniment, StoppingThePracticeLeavesNothingSounding) {
    // After key 0 and another long wait, secondOn is still sounding, which is the note that stop
    // must silence.
    runFor(10.0);
    commands.keyPressed(0);
    runFor(10.0);
    ASSERT_FALSE(devices.soundingNotes().empty());
    commands.stop();
    EXPECT_TRUE(devices.soundingNotes().empty());
    EXPECT_FALSE(player.isPlaying());
}

} // namespace
} // namespace lumeko
