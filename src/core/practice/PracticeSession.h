#pragma once

#include "core/recording/Recording.h"

#include <QString>

#include <cstddef>
#include <set>
#include <vector>

namespace lumeko {

class Clock;

// Presses closer together than this, with no release between them, are one chord.
inline constexpr double ChordWindowSeconds = 0.05;

// The keys to press for one step of a song, ascending, each once.
using PracticeStep = std::vector<int>;

// The steps of a song: each press starts a step, unless it follows the step's first press
// by less than ChordWindowSeconds (the gaps added up) with no release in between, in which
// case it joins that step. Releases only separate steps; the timing of the song is not
// kept otherwise.
std::vector<PracticeStep> practiceSteps(const Recording& events);

// A step with the time of its first press from the start of the song, in seconds.
struct TimedPracticeStep {
    PracticeStep keys;
    double seconds = 0.0;
};
std::vector<TimedPracticeStep> timedPracticeSteps(const Recording& events);

// A song practised key by key: the player presses the keys of the current step, in any
// order, and the step is done when each has been pressed; any other key is a miss and the
// step stays. Time runs on the time-of-day clock from the start until the last step is done.
class PracticeSession {
public:
    enum class Outcome {
        Hit,          // a key of the current step, not pressed before
        Repeated,     // a key of the current step already pressed
        Miss,         // a key outside the current step
        StepDone,     // the last missing key of a step; the next step is current
        Finished,     // the last missing key of the last step
        NotPractising // the session has no current step
    };

    PracticeSession(const Clock& clock, std::vector<PracticeStep> steps);

    Outcome press(int key);
    // Makes this step the current one, with none of its keys pressed yet (the score's click
    // on a note); a step past the last is ignored.
    void goTo(std::size_t step);

    std::size_t stepCount() const { return steps_.size(); }
    // The current step, counted from 0; stepCount() once every step is done.
    std::size_t currentStep() const { return current_; }
    bool isFinished() const { return current_ >= steps_.size(); }
    // The keys of the current step that are still to be pressed, ascending.
    std::vector<int> hintKeys() const;

    int hits() const { return hits_; }
    int misses() const { return misses_; }
    // Seconds since the start, across midnight; frozen once the last step is done.
    double elapsedSeconds() const;

private:
    const Clock& clock_;
    std::vector<PracticeStep> steps_;
    std::size_t current_ = 0;
    std::set<int> pressed_;
    int hits_ = 0;
    int misses_ = 0;
    double startTime_ = 0.0;
    double finishedAfter_ = 0.0;
};

// The progress in the window title: "练习 3/24", the current step counted from 1.
QString practiceProgress(const PracticeSession& session);
// The summary at the end: "完成 24 步，错误 3 次，用时 41.2 秒".
QString practiceSummary(const PracticeSession& session);

} // namespace lumeko
