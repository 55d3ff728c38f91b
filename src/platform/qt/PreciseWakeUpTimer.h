#pragma once

#include "core/system/WakeUpTimer.h"

#include <QTimer>

#include <chrono>

namespace lumeko {

// A wake-up on the window thread that fires within a few microseconds of its due time.
// Qt's timers count whole milliseconds and the event loop may round them up, so the
// QTimer is set to wake the thread just under a millisecond early and the remainder is
// waited out on the steady clock. The window thread never waits longer than that margin
// with pending events, so keys, menus and dialogs stay usable.
class PreciseWakeUpTimer final : public WakeUpTimer {
public:
    PreciseWakeUpTimer();

    void setHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void start(std::chrono::nanoseconds delay) override;
    void stop() override { timer_.stop(); }

private:
    void onTimeout();

    QTimer timer_;
    std::function<void()> handler_;
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace lumeko
