/*
 * Runs the recording buttons on the real NoteEngine over a fake MIDI port. Presses on the engine
 * reach the Recorder through the engine's luzhiyinyue signal. Replay goes through the Player and
 * the engine's keys, and the tests check the exact MIDI messages sent.
 */
#include "RecordingTestSupport.h"

#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiOutDevices.h"
#include "fakes/FakeTime.h"
#include "core/keyboard/NoteEngine.h"
#include "core/midi/ModSynth.h"
#include "core/midi/ShortMessage.h"
#include "core/recording/NoteEngineKeys.h"
#include "core/recording/Player.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingCommands.h"

#include <gtest/gtest.h>

namespace lumeko {
namespace {

using C = RecordingCommands;
using testing::sameEvents;

// The recording buttons on the real note engine and a fake port.
class PlaybackThroughEngine : public ::testing::Test {
protected:
    // Clears the devices after opening and resetting, so the setup messages never show in checked
    // message lists. Without the connection, engine presses would never reach the recorder.
    PlaybackThroughEngine() {
        synth.openMidiOut();
        synth.resetChannels();
        devices.clear();
        QObject::connect(&engine, &NoteEngine::luzhiyinyue,
                         [this](int shu) { recorder.luzhiyinyue(shu); });
    }

    void runFor(double seconds) { testing::runFor(clock, timer, seconds); }

    testing::FakeMidiOutDevices devices;
    testing::FakeMessageBoxes messages;
    testing::FakeFileDialogs dialogs;
    testing::FakeClock clock;
    testing::FakeWakeUpTimer timer;
    ModSynth synth{devices, messages};
    NoteEngine engine{synth};
    NoteEngineKeys keys{engine};
    Recorder recorder{clock};
    // The lambda reads commands, which is built after player. That is fine because it runs only
    // when the player asks, by which time commands exists.
    Player player{clock, timer, keys,
                  [this] { return commands.playStopRequest() == C::StopRequested; }};
    RecordingCommands commands{recorder, player, keys, dialogs, messages};
};

// The first gap is recorded as 0.1 s even though 3 s passed after Start. Key 12 plays note 48 on
// channel 0, once on and once off.
TEST_F(PlaybackThroughEngine, RecordedMouseKeyPlaysBackTheSameNotes) {
    commands.command1Click(C::Start);
    clock.advance(3);
    engine.cmdKeyMouseDown(12);
    clock.advance(0.25);
    engine.cmdKeyMouseUp(12);
    commands.command1Click(C::End);
    ASSERT_TRUE(sameEvents(recorder.recording(), {{0.1f, 12}, {0.25f, ReleaseAllKeys}}, 1e-4));

    devices.clear();
    commands.command1Click(C::Replay);
    runFor(1);
    EXPECT_EQ(devices.messages(),
              std::vector<std::uint32_t>({midi::noteOn(0, 48), midi::noteOff(0, 48)}));
    EXPECT_TRUE(devices.soundingNotes().empty());
}

// Repeat is on and the note is held for 5 s. Stop after 1 s sends its note-off, and 10 more
// seconds bring no new note-on, so the repeat did not restart.
TEST_F(PlaybackThroughEngine, StopDuringPlaybackSilencesAndRecordsNothing) {
    recorder.replaceRecording({{0.1f, 12}, {5.0f, ReleaseAllKeys}});
    commands.setRepeat(true);
    commands.command1Click(C::Replay);
    runFor(1);
    EXPECT_EQ(devices.soundingNotes().size(), 1u);
    commands.command1Click(C::Stop);
    runFor(10);
    EXPECT_TRUE(devices.soundingNotes().empty());
    EXPECT_EQ(devices.messages(),
              std::vector<std::uint32_t>({midi::noteOn(0, 48), midi::noteOff(0, 48)}));
    EXPECT_FALSE(player.isPlaying());
}

} // namespace
} // namespace lumeko
