#pragma once

#include "core/recording/Recording.h"

#include <QString>

namespace lumeko {

class Clock;

// Turns the presses and releases that the note engine reports into the current recording.
class Recorder {
public:
    explicit Recorder(const Clock& clock);

    // RecordState: "录制开始" while a recording runs. Starting does not empty the current
    // recording; the first event appended replaces it.
    void start();
    void end();
    bool isRecording() const { return recordState_ == RecordingState; }
    const QString& recordState() const { return recordState_; }

    // luzhiyinyue: appends the key index of a press or ReleaseAllKeys while a recording runs.
    // The first event comes 0.1 s after the start of a playback; a pause is measured across
    // midnight and reduced to its remainder below 10 s.
    void luzhiyinyue(int shu);

    // The current recording: replayed, saved, and replaced by a file that is played.
    const lumeko::Recording& recording() const { return events_; }
    void replaceRecording(lumeko::Recording events) { events_ = std::move(events); }

    static inline const QString RecordingState = QStringLiteral("录制开始");

private:
    const Clock& clock_;
    QString recordState_;
    std::size_t recordCount_ = 0;
    double lastEventTime_ = 0.0;
    lumeko::Recording events_;
};

} // namespace lumeko
