#include "core/practice/PracticeSession.h"

#include "core/keyboard/KeyMap.h"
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
        if (!sinceStepStart || *sinceStepStart >= ChordWindowSeconds) {
            steps.push_back({{}, time});
            sinceStepStart = 0.0;
        }
        PracticeStep& step = steps.back().keys;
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

PracticeSession::PracticeSession(const Clock& clock, std::vector<PracticeStep> steps)
    : clock_(clock)
    , steps_(std::move(steps))
    , startTime_(clock.timeOfDay()) {}

void PracticeSession::goTo(std::size_t step) {
    if (step >= steps_.size())
        return;
    current_ = step;
    pressed_.clear();
}

PracticeSession::Outcome PracticeSession::press(int key) {
    if (isFinished())
        return Outcome::NotPractising;
    const PracticeStep& step = steps_[current_];
    if (!std::binary_search(step.begin(), step.end(), key)) {
        ++misses_;
        return Outcome::Miss;
    }
    if (!pressed_.insert(key).second)
        return Outcome::Repeated;
    ++hits_;
    if (pressed_.size() < step.size())
        return Outcome::Hit;
    pressed_.clear();
    if (++current_ < steps_.size())
        return Outcome::StepDone;
    finishedAfter_ = Clock::secondsBetween(startTime_, clock_.timeOfDay());
    return Outcome::Finished;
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
    return QCoreApplication::translate("PracticeSession", "完成 %n 步，%1，用时 %2 秒", nullptr,
                                       steps)
        .arg(misses)
        .arg(session.elapsedSeconds(), 0, 'f', 1);
}

} // namespace lumeko
