#pragma once

#include "core/practice/TimingJudgement.h"
#include "core/recording/Recording.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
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
//
// Practised in time, each step is due at its time and the song does not wait: a step is
// judged by its first key's offset from its time (TimingJudgement) once all its keys are
// down, and a step not played within NearSeconds after its time is missed and the next one
// is current. A key of the step pressed earlier than NearSeconds before it is a miss.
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

    // The steps' times, for a practice in time.
    struct InTime {
        std::vector<double> stepSeconds; // from the start of the song, one a step
        double songStartsAt = 0.0;       // the time of day of the song's start
    };

    PracticeSession(const Clock& clock, std::vector<PracticeStep> steps,
                    std::optional<InTime> inTime = std::nullopt);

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

    bool isInTime() const { return inTime_.has_value(); }
    // In time: judges the steps whose time has passed by more than NearSeconds as missed.
    // True when a step was judged.
    bool advance();
    // In time: seconds from now until the current step is missed; nothing when finished or
    // not in time.
    std::optional<double> secondsUntilMissed() const;
    // The judgement of each step done so far, in time; and the offsets in seconds of the
    // steps played, in their order.
    const std::vector<Judgement>& judgements() const { return judgements_; }
    const std::vector<double>& offsets() const { return offsets_; }
    // The longest run of steps done without a miss: no other key pressed while they were
    // current and, in time, none missed.
    int longestCleanRun() const;
    // How many of the steps done went without a miss.
    int cleanSteps() const;
    // True when the practice went without a single miss.
    bool isClean() const;
    // Seconds since the start, across midnight; frozen once the last step is done.
    double elapsedSeconds() const;

private:
    const Clock& clock_;
    std::vector<PracticeStep> steps_;
    std::size_t current_ = 0;
    std::set<int> pressed_;
    std::optional<InTime> inTime_;
    std::optional<double> firstKeyOffset_; // in time: the current step's first key
    std::vector<Judgement> judgements_;
    std::vector<double> offsets_;
    std::vector<bool> stepHadMiss_; // one a step
    int hits_ = 0;
    int misses_ = 0;
    double startTime_ = 0.0;

    double songSeconds() const;
    Outcome stepDone();
    double finishedAfter_ = 0.0;
};

// The progress in the window title: "练习 3/24", the current step counted from 1.
QString practiceProgress(const PracticeSession& session);
// The summary at the end: "完成 24 步，错误 3 次，用时 41.2 秒".
QString practiceSummary(const PracticeSession& session);

} // namespace lumeko
