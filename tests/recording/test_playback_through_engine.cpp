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
    PlaybackThroughEngine() {
        synth.resetChannels();
        devices.clear();
        QObject::connect(&engine, &NoteEngine::keyEventRecorded,
                         [this](KeyAction action) { recorder.keyEventRecorded(action); });
    }

    void runFor(double seconds) { testing::runFor(clock, timer, seconds); }

    NoteEngineKeys keys{engine};
    Recorder recorder{clock};
    Player player{clock, timer, keys, [this] { return commands.isStopRequested(); }};
    RecordingCommands commands{recorder, player, keys, dialogs, messages};
};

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

} // namespace
} // namespace lumeko
