#pragma once

#include "core/system/Clock.h"

namespace lumeko {

// The system's wall clock in local time, to the nanosecond where the system gives it.
class SystemClock final : public Clock {
public:
    double timeOfDay() const override;
};

} // namespace lumeko
