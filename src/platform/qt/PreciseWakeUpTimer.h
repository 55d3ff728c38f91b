#pragma once

#include "core/system/WakeUpTimer.h"

#include <QTimer>

#include <chrono>
#include <memory>

namespace lumeko {

// A wake-up on the window thread that fires within a few microseconds of its due time.
// Qt's timers count whole milliseconds and the event loop may round them up, so the
// QTimer is set to wake the thread just under a millisecond early and the remainder is
// waited out on the steady clock. The window thread never waits longer than that margin
// with pending events, so keys, menus and dialogs stay usable.
//
// While a wake-up with a delay is pending the calling thread runs at a low real-time priority,
// below the audio threads', so that programs keeping every core busy do not hold it past the due
// time; it returns to its own scheduling once nothing is pending. Without the right to
// real-time scheduling it stays as it is.
class PreciseWakeUpTimer final : public WakeUpTimer {
public:
    PreciseWakeUpTimer();
    ~PreciseWakeUpTimer() override;

    PreciseWakeUpTimer(const PreciseWakeUpTimer&) = delete;
    PreciseWakeUpTimer& operator=(const PreciseWakeUpTimer&) = delete;

    void setHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void start(std::chrono::nanoseconds delay) override;
    void stop() override;

private:
    void onTimeout();
    void raisePriority();
    void restorePriority();

    QTimer timer_;
    std::function<void()> handler_;
    std::chrono::steady_clock::time_point deadline_;
    // The thread's own scheduling, kept while the priority is raised.
    struct SavedScheduling;
    std::unique_ptr<SavedScheduling> saved_;
};

} // namespace lumeko
