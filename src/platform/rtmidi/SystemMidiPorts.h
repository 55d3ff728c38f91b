#pragma once

#include "core/system/MidiOutDevices.h"

#include <QString>

#include <memory>
#include <vector>

namespace lumeko {

// The MIDI output ports of the operating system (RtMidi): the ALSA sequencer and JACK on
// Linux, the multimedia ports on Windows. The list is taken once, at construction.
class SystemMidiPorts {
public:
    SystemMidiPorts();

    int count() const { return static_cast<int>(ports_.size()); }
    QString name(int index) const;
    // nullptr when the port cannot be opened, also when it has vanished since the list was taken.
    std::unique_ptr<MidiOutPort> open(int index) const;

private:
    struct PortEntry {
        int api;      // RtMidi::Api
        QString name; // as the system reports it
    };
    std::vector<PortEntry> ports_;
};

} // namespace lumeko
