/*
 * Splits a recording into steps of keys and runs a practice over them. Each press is checked
 * against the current step, and the session moves on once every key of the step is down. In time,
 * the clock decides as well: advance(), which each press calls first, marks overdue steps missed,
 * and the offset of a step's first key gives its judgement. Counters and per-step miss flags feed
 * the clean-run, accuracy and summary figures.
 */
#include "core/practice/PracticeSession.h"

#include "core/keyboard/KeyMap.h"
#include "core/practice/PracticeResults.h"
#include "core/recording/RecordingFile.h"
#include "core/system/Clock.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace lumeko {

std::vector<TimedPracticeStep> timedPracticeSteps(const Recording& recording) {
    // A MIDI input's note on a key counts as that key's press, and its releases as the
    // recording file keeps them.
    const Recording events = fileEventsOf(recording);
    std::vector<TimedPracticeStep> steps;
    double time = 0.0;
    // Seconds since the first press of the open step; nothing while no step is open.
    std::optional<double> sinceStepStart;
    for (const RecordingEvent& event : events) {
        time += event.gap;
        if (event.action.isReleaseAll()) {
            sinceStepStart.reset();
            continue;
        }
        const int key = event.action.key;
        if (!keymap::isValidKey(key))
            continue;
        if (sinceStepStart)
            *sinceStepStart += event.gap;
        // Gaps add up from the step's first press. At gaps 0, 0.02 and 0.02, three presses make
        // one chord at 0.04 s; a further 0.02 reaches 0.06 and starts a new step.
        if (!sinceStepStart || *sinceStepStart >= ChordWindowSeconds) {
            steps.push_back({{}, time});
            sinceStepStart = 0.0;
        }
        PracticeStep& step = steps.back().keys;
        // Keeping the keys sorted and single lets press() binary_search the step and compare
        // pressed_'s size with the step's.
        const auto at = std::lower_bound(step.begin(), step.end(), key);
        if (at == step.end() || *at != key)
            step.insert(at, key);
    }
    return steps;
}

std::vector<PracticeStep> practiceSteps(const Recording& recording) {
    std::vector<PracticeStep> steps;
    for (TimedPracticeStep& step : timedPracticeSteps(recording))
        steps.push_back(std::move(step.keys));
    return steps;
}

PracticeSession::PracticeSession(const Clock& clock, std::vector<PracticeStep> steps,
                                 std::optional<InTime> inTime)
    : clock_(clock)
    , steps_(std::move(steps))
    , inTime_(std::move(inTime))
    , stepHadMiss_(steps_.size(), false)
    , startTime_(clock.timeOfDay()) {
    // Pads or cuts the times to one a step, repeating the last, so stepSeconds[current_] is always
    // in range: 3 times for 5 steps become t1, t2, t3, t3, t3.
    if (inTime_)
        inTime_->stepSeconds.resize(
            steps_.size(), inTime_->stepSeconds.empty() ? 0.0 : inTime_->stepSeconds.back());
}

double PracticeSession::songSeconds() const {
    // Before the song's start (a count-in) the time is negative; the clock's day wraps.
    double seconds = clock_.timeOfDay() - inTime_->songStartsAt;
    // Callers check inTime_ first. A difference of more than half a day means midnight came
    // between: starting at 86399 s and reading 1 s gives −86398, corrected to 2.
    if (seconds < -Clock::SecondsPerDay / 2)
        seconds += Clock::SecondsPerDay;
    else if (seconds > Clock::SecondsPerDay / 2)
        seconds -= Clock::SecondsPerDay;
    return seconds;
}

bool PracticeSession::advance() {
    if (!inTime_)
        return false;
    bool judged = false;
    // This loops so that a stall past several steps' times marks them all missed at once. Being
    // exactly NearSeconds late still counts as played, matching judgeOffset's Late.
    while (!isFinished() && songSeconds() - inTime_->stepSeconds[current_] > NearSeconds) {
        judgements_.push_back(Judgement::Missed);
        stepDone();
        judged = true;
    }
    return judged;
}

std::optional<double> PracticeSession::secondsUntilMissed() const {
    if (!inTime_ || isFinished())
        return std::nullopt;
    // Zero once the step is overdue, until advance() is called.
    return std::max(0.0, inTime_->stepSeconds[current_] + NearSeconds - songSeconds());
}

PracticeSession::Outcome PracticeSession::stepDone() {
    pressed_.clear();
    firstKeyOffset_.reset();
    // The time is frozen when the last step is done, so elapsedSeconds() stops there.
    if (++current_ < steps_.size())
        return Outcome::StepDone;
    finishedAfter_ = Clock::secondsBetween(startTime_, clock_.timeOfDay());
    return Outcome::Finished;
}

void PracticeSession::goTo(std::size_t step) {
    if (step >= steps_.size())
        return;
    current_ = step;
    pressed_.clear();
}

PracticeSession::Outcome PracticeSession::press(int key) {
    // Overdue steps are judged first, so a late key is checked against the step now due, not one
    // already missed.
    advance();
    if (isFinished())
        return Outcome::NotPractising;
    const PracticeStep& step = steps_[current_];
    const std::optional<double> offset =
        inTime_ ? std::optional(songSeconds() - inTime_->stepSeconds[current_]) : std::nullopt;
    // judgeOffset gives nothing for a key more than NearSeconds early, and that counts as a miss.
    const bool tooEarly = offset && !judgeOffset(*offset);
    if (tooEarly || !std::binary_search(step.begin(), step.end(), key)) {
        ++misses_;
        stepHadMiss_[current_] = true;
        return Outcome::Miss;
    }
    // A key already down for this step counts as neither a hit nor a miss.
    if (!pressed_.insert(key).second)
        return Outcome::Repeated;
    ++hits_;
    if (offset && !firstKeyOffset_)
        firstKeyOffset_ = offset;
    if (pressed_.size() < step.size())
        return Outcome::Hit;
    // The judgement comes from the step's first correct key, so a chord is judged by when it
    // began.
    if (firstKeyOffset_) {
        judgements_.push_back(*judgeOffset(*firstKeyOffset_));
        offsets_.push_back(*firstKeyOffset_);
    }
    return stepDone();
}

int PracticeSession::longestCleanRun() const {
    int longest = 0;
    int run = 0;
    for (std::size_t step = 0; step < current_; ++step) {
        // judgements_ is empty when not in time, so only the wrong-key flags count there. Steps
        // that were clean, clean, missed and clean give 2.
        const bool missed = step < judgements_.size() && judgements_[step] == Judgement::Missed;
        run = stepHadMiss_[step] || missed ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

int PracticeSession::cleanSteps() const {
    int clean = 0;
    for (std::size_t step = 0; step < current_; ++step) {
        const bool missed = step < judgements_.size() && judgements_[step] == Judgement::Missed;
        clean += stepHadMiss_[step] || missed ? 0 : 1;
    }
    return clean;
}

bool PracticeSession::isClean() const {
    // Unlike cleanSteps(), this also counts misses on the current, unfinished step.
    return misses_ == 0 && std::ranges::count(judgements_, Judgement::Missed) == 0;
}

std::vector<int> PracticeSession::hintKeys() const {
    if (isFinished())
        return {};
    std::vector<int> keys;
    for (const int key : steps_[current_]) {
        if (!pressed_.contains(key))
            keys.push_back(key);
    }
    return keys;
}

double PracticeSession::elapsedSeconds() const {
    return isFinished() ? finishedAfter_ : Clock::secondsBetween(startTime_, clock_.timeOfDay());
}

QString practiceProgress(const PracticeSession& session) {
    // Once finished, the counter stays at the last step: 24/24, not 25/24.
    const std::size_t shown = std::min(session.currentStep() + 1, session.stepCount());
    return QCoreApplication::translate("PracticeSession", "练习 %1/%2")
        .arg(shown)
        .arg(session.stepCount());
}

QString practiceSummary(const PracticeSession& session) {
    // Each count is a text of its own, so that a language with plural forms gets them right
    // ("1 step", "2 steps").
    const int steps = static_cast<int>(session.currentStep());
    const QString misses =
        QCoreApplication::translate("PracticeSession", "错误 %n 次", nullptr, session.misses());
    const QString summary =
        QCoreApplication::translate("PracticeSession", "完成 %n 步，%1，用时 %2 秒", nullptr, steps)
            .arg(misses)
            .arg(session.elapsedSeconds(), 0, 'f', 1);
    if (!session.isInTime())
        return summary;
    // A practice in time adds its judgement lines to the plain summary.
    return summary + QLatin1Char('\n') + inTimeSummary(practiceResults(session));
}

} // namespace lumeko
