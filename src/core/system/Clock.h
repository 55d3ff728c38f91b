#pragma once

namespace lumeko {

// The time of day as the recorder and the player read it. Tests replace it.
class Clock {
public:
    static constexpr double SecondsPerDay = 86400.0;

    virtual ~Clock() = default;

    // Seconds after local midnight with fractions, 0 <= t < 86400.
    virtual double timeOfDay() const = 0;
};

} // namespace lumeko
