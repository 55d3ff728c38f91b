#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace lumeko {

// When an output that renders only while something sounds starts and stops. The output's
// stream starts on a note and ends once it has rendered nothing audible, and no note has
// been asked for, for a while; so an idle program and its sound server spend nothing.
//
// Two threads meet here: the waking thread (window or SoundFont loader) calls wake(); the
// output's own thread calls started(), rendered(), confirmStop() and lost(). The hand-off
// is two sequentially consistent atomics, running_ and lastWake_:
//   wake():        store lastWake_, then load running_;
//   confirmStop(): store running_ = false, then load lastWake_.
// Each side stores before it loads, so with sequential consistency at least one of them
// sees the other's store: either wake() sees the stream still running (and the stop then
// sees the fresh wake and keeps the stream), or the stop sees no fresh wake and wake()
// sees running_ false and starts a new stream. Acquire/release alone would allow both to
// miss each other (a store-load reordering), leaving a note without a stream.
class OnDemandStream {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;

    // After this long without an audible block and without a wake, the stream ends.
    static constexpr std::chrono::seconds SilenceBeforeStop{1};

    // Waking thread. True when no stream runs, so the caller must start one.
    bool wake(TimePoint now);
    // Output thread (or the waking thread under the output's lock): a stream now runs.
    void started(TimePoint now);
    // Output thread, after each rendered block. True when the stream should end; the
    // output then ends it outside its render callback and calls confirmStop() first.
    bool rendered(bool audible, TimePoint now);
    // Output thread, right before the stream ends. False when a wake came in meanwhile:
    // the stream then goes on.
    bool confirmStop(TimePoint now);
    // Output thread: the stream has gone (failed, or ended by the output); the next wake
    // starts a new one.
    void lost();

    bool isRunning() const { return running_.load(); }

private:
    bool silentLongEnough(TimePoint now) const;

    std::atomic<bool> running_{false};
    std::atomic<Clock::rep> lastWake_{0};
    // Output thread only.
    TimePoint lastSound_{};
    bool stopPending_ = false;
};

} // namespace lumeko
