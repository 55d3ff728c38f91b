#include "core/midi/MessageQueue.h"

#include <QCoreApplication>
#include <QEvent>

namespace lumeko {

namespace {
const QEvent::Type WakeUp = static_cast<QEvent::Type>(QEvent::registerEventType());
} // namespace

MessageQueue::MessageQueue(Handler handler, std::size_t capacity)
    : handler_(std::move(handler))
    , capacity_(capacity)
    , ring_(std::make_unique<std::uint32_t[]>(capacity)) {}

MessageQueue::~MessageQueue() = default;

bool MessageQueue::push(std::uint32_t message) {
    const std::size_t written = written_.load(std::memory_order_relaxed);
    // Acquire: the receiver has finished reading the slots before `read`.
    if (written - read_.load(std::memory_order_acquire) >= capacity_) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    ring_[written % capacity_] = message;
    // Release: the message is in its slot before the receiver can see the new position.
    written_.store(written + 1, std::memory_order_release);
    // The position is stored before the flag is taken: a receiver that clears the flag
    // after this exchange sees the message; one that cleared it before gets a new event.
    if (!wakeUpPosted_.exchange(true, std::memory_order_acq_rel))
        QCoreApplication::postEvent(this, new QEvent(WakeUp));
    return true;
}

bool MessageQueue::event(QEvent* event) {
    if (event->type() != WakeUp)
        return QObject::event(event);
    drain();
    return true;
}

void MessageQueue::drain() {
    // Cleared before reading the position, so that no message is left without a wake-up.
    wakeUpPosted_.exchange(false, std::memory_order_acq_rel);
    const std::size_t written = written_.load(std::memory_order_acquire);
    std::size_t read = read_.load(std::memory_order_relaxed);
    while (read != written) {
        const std::uint32_t message = ring_[read % capacity_];
        ++read;
        // The slot is free before the handler runs, which may take its time.
        read_.store(read, std::memory_order_release);
        handler_(message);
    }
}

} // namespace lumeko
