#include "core/midi/MessageQueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

using namespace lumeko;

namespace {

// Runs the event loop of this thread until `done` or the time (five seconds unless given) has
// passed.
template <typename Predicate>
bool processEventsUntil(Predicate done, int milliseconds = 5000) {
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

TEST(MessageQueue, DeliversEveryMessageFromAnotherThreadInOrderOnItsOwnThread) {
    constexpr std::uint32_t Count = 50000;
    std::vector<std::uint32_t> received;
    bool onOwnThread = true;
    QThread* const ownThread = QThread::currentThread();
    MessageQueue queue(
        [&](std::uint32_t message) {
            onOwnThread = onOwnThread && QThread::currentThread() == ownThread;
            received.push_back(message);
        },
        256);

    // Set when the receiver gives up, so that a producer waiting for room in a ring nobody
    // drains any more ends instead of holding up the join.
    std::atomic<bool> receiverGaveUp{false};
    std::thread producer([&queue, &receiverGaveUp] {
        for (std::uint32_t message = 0; message < Count; ++message) {
            // A full ring drops; the producer of this test tries again, a driver would not.
            while (!queue.push(message)) {
                if (receiverGaveUp.load())
                    return;
                std::this_thread::yield();
            }
        }
    });
    // Generous: on a machine busy with other work the two threads may take turns slowly.
    const bool all = processEventsUntil([&] { return received.size() >= Count; }, 60000);
    receiverGaveUp.store(true);
    producer.join();

    ASSERT_TRUE(all) << received.size() << " of " << Count;
    ASSERT_EQ(received.size(), Count);
    for (std::uint32_t i = 0; i < Count; ++i)
        ASSERT_EQ(received[i], i) << "at " << i;
    EXPECT_TRUE(onOwnThread);
}

TEST(MessageQueue, AFullRingDropsAndCountsWhatDoesNotFit) {
    std::vector<std::uint32_t> received;
    MessageQueue queue([&](std::uint32_t message) { received.push_back(message); }, 4);
    for (std::uint32_t message = 1; message <= 6; ++message)
        queue.push(message);
    EXPECT_EQ(queue.dropped(), 2u);
    EXPECT_TRUE(received.empty()) << "nothing is delivered before the event loop runs";

    QCoreApplication::processEvents();
    EXPECT_EQ(received, (std::vector<std::uint32_t>{1, 2, 3, 4}));
    queue.push(7);
    QCoreApplication::processEvents();
    EXPECT_EQ(received.back(), 7u);
}

TEST(MessageQueue, MessagesStillWaitingWhenTheQueueGoesAreDropped) {
    int delivered = 0;
    {
        MessageQueue queue([&](std::uint32_t) { ++delivered; });
        queue.push(1);
        queue.push(2);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, 0);
}

} // namespace
