/*
 * Doubles the period on reported underruns and halves it when a stream starts, each paced by the
 * time of the last change.
 */
#include "platform/pulse/PeriodPolicy.h"

namespace lumeko {

PeriodPolicy::PeriodPolicy(Limits limits)
    : limits_(limits)
    , frames_(limits.baseFrames) {}

bool PeriodPolicy::underrun(TimePoint now) {
    // changed_ lets the first underrun grow at once, whatever the default lastChange_ holds. With
    // limits 64 and 128, the period goes from 64 to 128, and later underruns stop at the cap.
    if (frames_ >= limits_.maxFrames || (changed_ && now - lastChange_ < limits_.settle))
        return false;
    frames_ *= 2;
    ++growths_;
    lastChange_ = now;
    changed_ = true;
    return true;
}

void PeriodPolicy::streamStarting(TimePoint now) {
    if (frames_ > limits_.baseFrames && now - lastChange_ >= limits_.recovery) {
        frames_ /= 2;
        lastChange_ = now;
    }
}

} // namespace lumeko
