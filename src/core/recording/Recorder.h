#pragma once

#include "core/midi/ScheduledMessage.h"
#include "core/recording/Recording.h"

#include <functional>

namespace lumeko {

class Clock;

// Turns the presses and releases that the note engine reports into the current recording.
class Recorder {
public:
    explicit Recorder(const Clock& clock);

    // Starting does not empty the current recording; the first event appended replaces it.
    void start();
    void end();
    bool isRecording() const { return recording_; }

    // Appends a press or a release while a recording runs.
    // The first event comes 0.1 s after the start of a playback; a pause is measured across
    // midnight and reduced to its remainder below 10 s.
    void keyEventRecorded(KeyAction action);

    // The current recording: replayed, saved, and replaced by a file that is played.
    const lumeko::Recording& recording() const { return events_; }
    // A song's accompaniment goes with its recording and is replayed with it, until a take
    // or another recording replaces it.
    const MessageSchedule& accompaniment() const { return accompaniment_; }
    void replaceRecording(lumeko::Recording events, MessageSchedule accompaniment = {}) {
        events_ = std::move(events);
        accompaniment_ = std::move(accompaniment);
    }

    // Told the take after each event appended (a take of one event is a new take), so that
    // it can be kept safe as it grows. Called on every key: it must not wait.
    void setTakeGrew(std::function<void(const lumeko::Recording&)> takeGrew) {
        takeGrew_ = std::move(takeGrew);
    }

private:
    const Clock& clock_;
    bool recording_ = false;
    std::size_t recordCount_ = 0;
    double lastEventTime_ = 0.0;
    lumeko::Recording events_;
    MessageSchedule accompaniment_;
    std::function<void(const lumeko::Recording&)> takeGrew_;
};

} // namespace lumeko
