#pragma once

#include "core/system/WakeUpTimer.h"

#include <chrono>
#include <functional>
#include <optional>

namespace lumeko::testing {

// A wake-up that fires only when the test calls fire(); it remembers the delay asked for.
class FakeWakeUpTimer final : public WakeUpTimer {
public:
    void setHandler(std::function<void()> h) override { handler = std::move(h); }
    void start(std::chrono::nanoseconds delay) override { pending = delay; }
    void stop() override { pending.reset(); }

    bool isPending() const { return pending.has_value(); }
    double pendingSeconds() const { return pending ? pending->count() / 1e9 : -1.0; }
    void fire() {
        pending.reset();
        if (handler)
            handler();
    }

    std::function<void()> handler;
    std::optional<std::chrono::nanoseconds> pending;
};

} // namespace lumeko::testing
