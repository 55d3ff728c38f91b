#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace lumeko {

// An open MIDI input port. Destroying it closes the port; once the destructor has returned,
// its receiver is called no more.
class MidiInPort {
public:
    virtual ~MidiInPort() = default;
};

// What an open input port delivers, always on the thread that opened the port and in the
// order the messages arrived.
struct MidiInReceiver {
    // One short message packed as for output: status in bits 0-7, data bytes in bits 8-15
    // and 16-23. Messages longer than three bytes (system exclusive) are not delivered.
    std::function<void(std::uint32_t message)> message;
    // The port's source has gone from the system (a keyboard unplugged, a program ended):
    // nothing more will arrive.
    std::function<void()> sourceLost;
};

// The MIDI input ports of the system, numbered 0..count-1, listed once.
class MidiInPorts {
public:
    virtual ~MidiInPorts() = default;

    virtual int count() const = 0;
    // The port's full name as the system gives it.
    virtual QString name(int index) const = 0;
    // Returns nullptr when the port cannot be opened.
    virtual std::unique_ptr<MidiInPort> open(int index, MidiInReceiver receiver) = 0;
};

// No input ports at all: for a window that needs none.
class NoMidiInPorts final : public MidiInPorts {
public:
    int count() const override { return 0; }
    QString name(int) const override { return {}; }
    std::unique_ptr<MidiInPort> open(int, MidiInReceiver) override { return nullptr; }
};

} // namespace lumeko
