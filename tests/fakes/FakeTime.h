#pragma once

#include "fakes/FakeClock.h"
#include "fakes/FakeWakeUpTimer.h"

#include <algorithm>
#include <chrono>

namespace lumeko::testing {

// Lets `seconds` of fake time pass, firing the wake-up whenever it is due. Real time never
// stands still: a wake-up asked for at once comes a microsecond later. A wake-up still
// pending at the end is that much nearer.
inline void runFor(FakeClock& clock, FakeWakeUpTimer& timer, double seconds) {
    while (timer.isPending() && std::max(timer.pendingSeconds(), 1e-6) <= seconds) {
        const double step = std::max(timer.pendingSeconds(), 1e-6);
        clock.advance(step);
        seconds -= step;
        timer.fire();
    }
    clock.advance(seconds);
    if (timer.isPending())
        *timer.pending -= std::chrono::nanoseconds(static_cast<long long>(seconds * 1e9));
}

} // namespace lumeko::testing
