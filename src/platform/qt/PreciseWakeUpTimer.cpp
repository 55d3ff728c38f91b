#include "platform/qt/PreciseWakeUpTimer.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <pthread.h>
#include <sched.h>
#endif

namespace lumeko {

namespace {
// How much earlier than due the QTimer wakes the thread.
constexpr auto Margin = std::chrono::milliseconds(1);
// Real-time priority of a waiting thread: above every normal program, below the audio
// threads (FluidSynth's and the PulseAudio output's run at 60).
constexpr int WaitPriority = 10;
} // namespace

struct PreciseWakeUpTimer::SavedScheduling {
#ifdef Q_OS_UNIX
    int policy = SCHED_OTHER;
    sched_param param{};
#endif
};

PreciseWakeUpTimer::~PreciseWakeUpTimer() {
    restorePriority();
}

void PreciseWakeUpTimer::raisePriority() {
#ifdef Q_OS_UNIX
    if (saved_)
        return;
    auto saved = std::make_unique<SavedScheduling>();
    if (pthread_getschedparam(pthread_self(), &saved->policy, &saved->param) != 0)
        return;
    // Already real-time (a test harness, a tuned system): left as it is.
    if (saved->policy == SCHED_FIFO || saved->policy == SCHED_RR)
        return;
    sched_param raised{};
    raised.sched_priority = WaitPriority;
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &raised) == 0)
        saved_ = std::move(saved);
#endif
}

void PreciseWakeUpTimer::restorePriority() {
#ifdef Q_OS_UNIX
    if (!saved_)
        return;
    pthread_setschedparam(pthread_self(), saved_->policy, &saved_->param);
    saved_.reset();
#endif
}

void PreciseWakeUpTimer::stop() {
    timer_.stop();
    restorePriority();
}

PreciseWakeUpTimer::PreciseWakeUpTimer() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { onTimeout(); });
}

void PreciseWakeUpTimer::start(std::chrono::nanoseconds delay) {
    using namespace std::chrono;
    deadline_ = steady_clock::now() + delay;
    const auto early = duration_cast<milliseconds>(delay - Margin);
    // A zero wait (the next slice of events due at once) needs no precision.
    if (delay > nanoseconds(0))
        raisePriority();
    else
        restorePriority();
    timer_.start(std::max(early, milliseconds(0)));
}

void PreciseWakeUpTimer::onTimeout() {
    // A plain wait: yielding the processor here can lose it for a whole time slice.
    while (std::chrono::steady_clock::now() < deadline_) {
    }
    if (handler_)
        handler_();
    // The handler waits again, or the thread goes back to its own scheduling.
    if (!timer_.isActive())
        restorePriority();
}

} // namespace lumeko
