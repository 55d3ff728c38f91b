/*
 * Covers the same button tests as the engine setup in EngineOnFakePort, with takes of single
 * MIDI-input notes added. The engine's keyEventRecorded signal carries each KeyAction to the
 * Recorder. The Player replays through NoteEngineKeys, and the tests compare the exact MIDI
 * messages sent.
 */
#include "EngineOnFakePort.h"
#include "RecordingTestSupport.h"

#include "core/midi/ShortMessage.h"
#include "core/recording/NoteEngineKeys.h"
#include "core/recording/Player.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingCommands.h"
#include "fakes/FakeTime.h"

#include <gtest/gtest.h>

namespace lumeko {
namespace {

using C = RecordingButton;
using testing::press;
using testing::R;
using testing::sameEvents;

// The recording buttons on the real note engine and a fake port.
class PlaybackThroughEngine : public ::testing::Test, protected testing::EngineOnFakePort {
protected:
    // The base opens the port first, and the setup messages are cleared so no test sees them. The
    // connection is the recorder's only source of key events.
    PlaybackThroughEngine() {
        synth.resetChannels();
        devices.clear();
        QObject::connect(&engine, &NoteEngine::keyEventRecorded,
                         [this](KeyAction action) { recorder.keyEventRecorded(action); });
    }

    void runFor(double seconds) { testing::runFor(clock, timer, seconds); }

    // These members are built after the EngineOnFakePort base, so the engine, clock, timer and
    // dialogs already exist. The player's lambda reads commands only when called, after all are
    // built.
    NoteEngineKeys keys{engine};
    Recorder recorder{clock};
    Player player{clock, timer, keys, [this] { return commands.isStopRequested(); }};
    RecordingCommands commands{recorder, player, keys, dialogs, messages};
};

// The first gap is 0.1 s despite the 3 s wait after Start, and key 12 replays as note 48 on
// channel 0.
TEST_F(PlaybackThroughEngine, RecordedMouseKeyPlaysBackTheSameNotes) {
    commands.clickButton(C::Start);
    clock.advance(3);
    engine.pressKey(12);
    clock.advance(0.25);
    engine.releaseKey(12);
    commands.clickButton(C::End);
    ASSERT_TRUE(sameEvents(recorder.recording(), {{0.1f, press(12)}, {0.25f, R}}, 1e-4));

    devices.clear();
    commands.clickButton(C::Replay);
    runFor(1);
    EXPECT_EQ(devices.messages(),
              std::vector<std::uint32_t>({midi::noteOn(0, 48), midi::noteOff(0, 48)}));
    EXPECT_TRUE(devices.soundingNotes().empty());
}

TEST_F(PlaybackThroughEngine, StopDuringPlaybackSilencesAndRecordsNothing) {
    recorder.replaceRecording({{0.1f, press(12)}, {5.0f, R}});
    commands.setRepeat(true);
    commands.clickButton(C::Replay);
    runFor(1);
    EXPECT_EQ(devices.soundingNotes().size(), 1u);
    commands.clickButton(C::Stop);
    runFor(10);
    EXPECT_TRUE(devices.soundingNotes().empty());
    EXPECT_EQ(devices.messages(),
              std::vector<std::uint32_t>({midi::noteOn(0, 48), midi::noteOff(0, 48)}));
    EXPECT_FALSE(player.isPlaying());
}

// Single notes from a MIDI input, each with its velocity and its own release, overlapping.
TEST_F(PlaybackThroughEngine, ATakeFromAMidiInputReplaysAsItWasPlayed) {
    commands.clickButton(C::Start);
    clock.advance(3);
    engine.pressNote(60, 0x30);
    clock.advance(0.25);
    engine.pressNote(64, 0x70);
    clock.advance(0.25);
    engine.releaseNote(60);
    engine.pressNote(67, 0x7F);
    clock.advance(0.25);
    engine.releaseNote(64);
    clock.advance(0.25);
    engine.releaseNote(67);
    commands.clickButton(C::End);
    // takeMessages also empties the device list, so the replay check below sees only replayed
    // messages. The notes keep their velocities and their overlapping order.
    const std::vector<std::uint32_t> played = devices.takeMessages();
    ASSERT_EQ(played,
              std::vector<std::uint32_t>({midi::noteOn(0, 60, 0x30), midi::noteOn(0, 64, 0x70),
                                          midi::noteOff(0, 60), midi::noteOn(0, 67, 0x7F),
                                          midi::noteOff(0, 64), midi::noteOff(0, 67)}));

    commands.clickButton(C::Replay);
    // The take spans 0.1 + 4 × 0.25 = 1.1 s, so 2 s replays all of it.
    runFor(2);
    EXPECT_EQ(devices.messages(), played);
    EXPECT_TRUE(devices.soundingNotes().empty());
}

// A note of 0x40 on note 30 is held for 5 s. Stop after 1 s must send its note-off without the
// recorded release.
TEST_F(PlaybackThroughEngine, StopDuringPlaybackSilencesANoteOfTheMidiInput) {
    recorder.replaceRecording(
        {{0.1f, KeyAction::notePress(30, 0x40)}, {5.0f, KeyAction::noteRelease(30)}});
    commands.clickButton(C::Replay);
    runFor(1);
    EXPECT_EQ(devices.soundingNotes().size(), 1u);
    commands.clickButton(C::Stop);
    runFor(10);
    EXPECT_TRUE(devices.soundingNotes().empty());
    EXPECT_EQ(devices.messages(),
              std::vector<std::uint32_t>({midi::noteOn(0, 30, 0x40), midi::noteOff(0, 30)}));
    // The recording still holds its two events, so notes played back are not added to it.
    EXPECT_EQ(recorder.recording().size(), 2u);
}

} // namespace
} // namespace lumeko
