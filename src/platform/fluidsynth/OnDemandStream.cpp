#include "platform/fluidsynth/OnDemandStream.h"

#include <algorithm>

namespace lumeko {

bool OnDemandStream::wake(TimePoint now) {
    lastWake_.store(now.time_since_epoch().count()); // seq_cst: see the class comment
    return !running_.load();                         // seq_cst
}

void OnDemandStream::started(TimePoint now) {
    lastSound_ = now;
    stopPending_ = false;
    running_.store(true);
}

bool OnDemandStream::rendered(bool audible, TimePoint now) {
    if (audible) {
        lastSound_ = now;
        return false;
    }
    if (stopPending_ || !silentLongEnough(now))
        return false;
    stopPending_ = true;
    return true;
}

bool OnDemandStream::confirmStop(TimePoint now) {
    stopPending_ = false;
    running_.store(false); // seq_cst: see the class comment
    if (!silentLongEnough(now)) {
        // A note came in after the decision to stop; its wake() saw the stream running.
        running_.store(true);
        return false;
    }
    return true;
}

void OnDemandStream::lost() {
    stopPending_ = false;
    running_.store(false);
}

bool OnDemandStream::silentLongEnough(TimePoint now) const {
    const TimePoint lastWake{Clock::duration(lastWake_.load())}; // seq_cst
    return now - std::max(lastSound_, lastWake) >= SilenceBeforeStop;
}

} // namespace lumeko
