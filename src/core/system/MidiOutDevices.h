#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace lumeko {

// An open MIDI output port. Destroying it closes the port.
class MidiOutPort {
public:
    virtual ~MidiOutPort() = default;

    // One packed short message: status in bits 0-7, data bytes in bits 8-15 and 16-23.
    virtual void sendShortMessage(std::uint32_t message) = 0;
    // Silences every sounding note of the port, as a device reset does.
    virtual void reset() = 0;
};

// The MIDI output devices of the system, numbered 0..count-1, plus the mapper (-1),
// which opens whatever the system treats as its default output.
class MidiOutDevices {
public:
    static constexpr int Mapper = -1;

    virtual ~MidiOutDevices() = default;

    virtual int count() const = 0;
    virtual QString name(int deviceId) const = 0;
    // Returns nullptr when the device cannot be opened.
    virtual std::unique_ptr<MidiOutPort> open(int deviceId) = 0;
};

} // namespace lumeko
