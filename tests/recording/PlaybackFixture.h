#pragma once

#include "RecordingTestSupport.h"
#include "core/keyboard/NoteEngine.h"
#include "core/recording/KeyPlayer.h"
#include "core/recording/Player.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingCommands.h"
#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeTime.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace lumeko::testing {

// Plays keys as the note engine does towards the recorder: a press reports its key, a
// release of all keys reports the first release when asked to. Keeps a log with the time
// since the fixture started.
class LoggingKeys final : public KeyPlayer {
public:
    LoggingKeys(const Clock& clock, Recorder& recorder)
        : clock_(clock)
        , recorder_(recorder)
        , start_(clock.timeOfDay()) {}

    void pressKey(int index) override {
        entry(QStringLiteral("press %1").arg(index));
        recorder_.keyEventRecorded(KeyAction::press(index));
    }
    void releaseAllKeys(ReleaseReport first) override {
        const bool reported = first == ReleaseReport::Reported;
        entry(reported ? QStringLiteral("release all, first reported")
                       : QStringLiteral("release all"));
        if (reported)
            recorder_.keyEventRecorded(KeyAction::releaseAll());
    }
    void pressNote(int note, int velocity) override {
        entry(QStringLiteral("note %1 velocity %2").arg(note).arg(velocity));
        recorder_.keyEventRecorded(KeyAction::notePress(note, velocity));
    }
    void releaseNote(int note) override {
        entry(QStringLiteral("note %1 release").arg(note));
        recorder_.keyEventRecorded(KeyAction::noteRelease(note));
    }
    // The stop command's release: the keys as a release of all keys, and the notes.
    void releaseEverything() override { entry(QStringLiteral("release all")); }

    QStringList log;

private:
    void entry(const QString& what) {
        double since = clock_.timeOfDay() - start_;
        if (since < 0)
            since += Clock::SecondsPerDay;
        log << QStringLiteral("%1 %2").arg(since, 0, 'f', 3).arg(what);
    }

    const Clock& clock_;
    Recorder& recorder_;
    double start_;
};

// Recorder, player and the recording buttons on a fake clock, wake-up, dialogs and keys.
class PlaybackFixture : public ::testing::Test {
protected:
    static constexpr KeyAction R = KeyAction::releaseAll();
    static constexpr KeyAction press(int key) { return KeyAction::press(key); }
    using C = RecordingButton;

    explicit PlaybackFixture(double start = 36000.0)
        : clock(start) {}

    void runFor(double seconds) { testing::runFor(clock, timer, seconds); }

    std::vector<int> enabledButtons() const {
        std::vector<int> enabled;
        for (const RecordingButton id : AllRecordingButtons) {
            if (commands.isEnabled(id))
                enabled.push_back(static_cast<int>(id));
        }
        return enabled;
    }

    FakeClock clock;
    FakeWakeUpTimer timer;
    FakeFileDialogs dialogs;
    FakeMessageBoxes messages;
    Recorder recorder{clock};
    LoggingKeys keys{clock, recorder};
    Player player{clock, timer, keys, [this] { return commands.isStopRequested(); }};
    RecordingCommands commands{recorder, player, keys, dialogs, messages};
};

} // namespace lumeko::testing
