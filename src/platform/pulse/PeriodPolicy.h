#pragma once

#include <chrono>

namespace lumeko {

// The period of a low-latency output on a machine that may be too busy for it. An underrun
// heard as a gap doubles the period (up to a limit), trading a little latency for sound
// without gaps; a grown period that has served a while without growing again halves when a
// new stream starts. Called on the output's thread only.
class PeriodPolicy {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    struct Limits {
        int baseFrames = 64;
        int maxFrames = 128;
        // The new period gets this long to show whether it is enough before it grows again.
        std::chrono::milliseconds settle{1000};
        // A grown period shrinks after this long without growing: soon enough that a
        // passing load (a build, a page loading) does not cost latency for long.
        std::chrono::seconds recovery{10};
    };

    explicit PeriodPolicy(Limits limits);

    int frames() const { return frames_; }
    int growths() const { return growths_; }

    // The stream ran dry while sounding. True when the period grew.
    bool underrun(TimePoint now);
    // A new stream is about to start with frames(): a grown period may shrink first.
    void streamStarting(TimePoint now);

private:
    Limits limits_;
    int frames_;
    int growths_ = 0;
    TimePoint lastChange_{};
    bool changed_ = false;
};

} // namespace lumeko
