#pragma once

#include <QObject>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace lumeko {

// Hands short messages from one producer thread (a MIDI driver's callback) to the thread
// this object lives on, in order. push() never waits for the receiving thread: it writes
// into a fixed ring and posts one wake-up event per burst; the receiving thread's event
// loop then calls the handler for every message in the ring. Destroying the queue drops
// what is still waiting; the producer must have stopped before.
class MessageQueue : public QObject {
public:
    using Handler = std::function<void(std::uint32_t message)>;

    explicit MessageQueue(Handler handler, std::size_t capacity = 4096);
    ~MessageQueue() override;

    // Producer thread only. Returns false, dropping the message, when the ring is full
    // (the receiving thread has not run for thousands of messages).
    bool push(std::uint32_t message);
    // Messages dropped because the ring was full.
    std::uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

protected:
    bool event(QEvent* event) override;

private:
    void drain();

    Handler handler_;
    const std::size_t capacity_;
    std::unique_ptr<std::uint32_t[]> ring_;
    // Positions grow without wrapping; the slot is position % capacity.
    std::atomic<std::size_t> written_{0}; // the producer's
    std::atomic<std::size_t> read_{0};    // the receiver's
    std::atomic<bool> wakeUpPosted_{false};
    std::atomic<std::uint64_t> dropped_{0};
};

} // namespace lumeko
