#pragma once

#include "core/system/Clock.h"

#include <cmath>

namespace lumeko::testing {

// A time of day that moves only when the test says so, wrapping at midnight.
class FakeClock final : public Clock {
public:
    explicit FakeClock(double start = 36000.0)
        : now(start) {}

    double timeOfDay() const override { return now; }
    void advance(double seconds) { now = std::fmod(now + seconds, SecondsPerDay); }

    double now;
};

} // namespace lumeko::testing
