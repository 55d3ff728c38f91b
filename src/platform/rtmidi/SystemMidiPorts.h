#pragma once

#include "core/system/MidiOutDevices.h"
#include "platform/libraries/LibraryMessages.h"
#include "platform/rtmidi/RtMidiPortList.h"

#include <QString>

#include <memory>

namespace lumeko {

// The MIDI output ports of the operating system (RtMidi): the ALSA sequencer and JACK on
// Linux, the multimedia ports on Windows. The list is taken once, at construction. RtMidi's
// own warnings (no sequencer, no JACK server) reach standard error only when shown.
class SystemMidiPorts {
public:
    explicit SystemMidiPorts(LibraryMessages messages = LibraryMessages::Quiet);

    int count() const { return ports_.count(); }
    QString name(int index) const { return ports_.name(index); }
    // nullptr when the port cannot be opened, also when it has vanished since the list was taken.
    std::unique_ptr<MidiOutPort> open(int index) const;

private:
    RtMidiPortList ports_;
};

} // namespace lumeko
