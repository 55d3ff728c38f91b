#pragma once

#include "core/system/MessageBoxes.h"
#include "core/system/MidiOutDevices.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

// What the timing benches open instead of a real MIDI port: one device whose port hands each
// message to a function with the time it left, and message boxes that show nothing.
namespace lumeko::bench {

using Steady = std::chrono::steady_clock;
using MessageSent = std::function<void(std::uint32_t message, Steady::time_point at)>;

class TimedPort final : public MidiOutPort {
public:
    explicit TimedPort(MessageSent sent)
        : sent_(std::move(sent)) {}
    void sendShortMessage(std::uint32_t message) override { sent_(message, Steady::now()); }
    void reset() override {}

private:
    MessageSent sent_;
};

class TimedDevices final : public MidiOutDevices {
public:
    explicit TimedDevices(MessageSent sent)
        : sent_(std::move(sent)) {}
    int count() const override { return 1; }
    QString name(int) const override { return QStringLiteral("timed"); }
    std::unique_ptr<MidiOutPort> open(int) override { return std::make_unique<TimedPort>(sent_); }

private:
    MessageSent sent_;
};

class NoMessageBoxes final : public MessageBoxes {
public:
    void critical(const QString&, const QString&) override {}
    void information(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    Answer question(const QString&, const QString&) override { return Answer::Yes; }
    void plain(const QString&, const QString&) override {}
    Answer plainQuestion(const QString&, const QString&) override { return Answer::Yes; }
};

} // namespace lumeko::bench
