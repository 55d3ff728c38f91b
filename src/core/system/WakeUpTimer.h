#pragma once

#include <chrono>
#include <functional>

namespace lumeko {

// A single-shot wake-up on the window thread: the player's wait between two events. Tests
// replace it and decide themselves when it fires.
class WakeUpTimer {
public:
    virtual ~WakeUpTimer() = default;

    // The function to run when the timer fires.
    virtual void setHandler(std::function<void()> handler) = 0;
    // Fires once after `delay`, not earlier; starting again replaces the pending wake-up.
    virtual void start(std::chrono::nanoseconds delay) = 0;
    virtual void stop() = 0;
};

} // namespace lumeko
