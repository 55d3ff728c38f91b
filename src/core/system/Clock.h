#pragma once

namespace lumeko {

// The time of day as the recorder and the player read it. Tests replace it.
class Clock {
public:
    static constexpr double SecondsPerDay = 86400.0;

    virtual ~Clock() = default;

    // Seconds after local midnight with fractions, 0 <= t < 86400.
    virtual double timeOfDay() const = 0;

    // Seconds from time of day `from` to `to`; an earlier `to` lies after midnight.
    static constexpr double secondsBetween(double from, double to) {
        const double seconds = to - from;
        return seconds < 0.0 ? seconds + SecondsPerDay : seconds;
    }
};

} // namespace lumeko
