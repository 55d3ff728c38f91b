#include "core/recording/Recorder.h"

#include "core/system/Clock.h"

#include <cmath>

namespace lumeko {

namespace {
constexpr float FirstEventGap = 0.1f;
// Longer pauses are reduced to their remainder below this many seconds.
constexpr double MaxPause = 10.0;
} // namespace

Recorder::Recorder(const Clock& clock)
    : clock_(clock) {}

void Recorder::start() {
    recording_ = true;
    recordCount_ = 0;
}

void Recorder::end() {
    recording_ = false;
}

void Recorder::keyEventRecorded(KeyAction action) {
    if (!isRecording())
        return;
    ++recordCount_;
    if (recordCount_ == 1) {
        lastEventTime_ = clock_.timeOfDay();
        accompaniment_.clear(); // a take of the player's own
    }
    double gap = Clock::secondsBetween(lastEventTime_, clock_.timeOfDay());
    gap -= MaxPause * std::floor(gap / MaxPause);
    // Events beyond the count of this recording belong to the one it replaces.
    events_.resize(recordCount_ - 1);
    events_.push_back({recordCount_ == 1 ? FirstEventGap : static_cast<float>(gap), action});
    lastEventTime_ = clock_.timeOfDay();
    if (takeGrew_)
        takeGrew_(events_);
}

} // namespace lumeko
