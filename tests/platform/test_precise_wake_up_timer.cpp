#include "platform/qt/PreciseWakeUpTimer.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <chrono>

using namespace lumeko;
using namespace std::chrono_literals;

namespace {

int currentPolicy() {
    int policy = -1;
    sched_param param{};
    pthread_getschedparam(pthread_self(), &policy, &param);
    return policy;
}

bool mayUseRealtime() {
    sched_param param{};
    param.sched_priority = 1;
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) != 0)
        return false;
    param.sched_priority = 0;
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
    return true;
}

// The thread waits for a due time at real-time priority and goes back to its own
// scheduling when nothing is pending, or when the wait is only for the next slice.
TEST(PreciseWakeUpTimer, RaisesThePriorityOnlyWhileAWaitIsPending) {
    if (!mayUseRealtime())
        GTEST_SKIP() << "no right to real-time scheduling here";
    ASSERT_EQ(currentPolicy(), SCHED_OTHER);
    PreciseWakeUpTimer timer;
    int fired = 0;
    bool waitAgain = true;
    int policyInHandler = -1;
    timer.setHandler([&] {
        ++fired;
        policyInHandler = currentPolicy();
        if (waitAgain) {
            waitAgain = false;
            timer.start(2ms);
        }
    });

    timer.start(3ms);
    EXPECT_EQ(currentPolicy(), SCHED_FIFO);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired == 2; }, 2000));
    EXPECT_EQ(policyInHandler, SCHED_FIFO);
    EXPECT_EQ(currentPolicy(), SCHED_OTHER);

    timer.start(50ms);
    EXPECT_EQ(currentPolicy(), SCHED_FIFO);
    timer.start(0ms);
    EXPECT_EQ(currentPolicy(), SCHED_OTHER);
    timer.start(50ms);
    timer.stop();
    EXPECT_EQ(currentPolicy(), SCHED_OTHER);
}

} // namespace
