#include "platform/qt/PreciseWakeUpTimer.h"

namespace lumeko {

namespace {
// How much earlier than due the QTimer wakes the thread.
constexpr auto Margin = std::chrono::milliseconds(1);
} // namespace

PreciseWakeUpTimer::PreciseWakeUpTimer() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { onTimeout(); });
}

void PreciseWakeUpTimer::start(std::chrono::nanoseconds delay) {
    using namespace std::chrono;
    deadline_ = steady_clock::now() + delay;
    const auto early = duration_cast<milliseconds>(delay - Margin);
    timer_.start(std::max(early, milliseconds(0)));
}

void PreciseWakeUpTimer::onTimeout() {
    // A plain wait: yielding the processor here can lose it for a whole time slice.
    while (std::chrono::steady_clock::now() < deadline_) {
    }
    if (handler_)
        handler_();
}

} // namespace lumeko
