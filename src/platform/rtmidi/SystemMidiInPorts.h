#pragma once

#include "core/system/MidiInPorts.h"
#include "platform/rtmidi/RtMidiPortList.h"

#include <QString>

#include <memory>

namespace lumeko {

// The MIDI input ports of the operating system (RtMidi): the ALSA sequencer and JACK on
// Linux, the multimedia ports on Windows. The list is taken once, at construction.
//
// RtMidi calls back on a thread of its own (JACK's process thread, ALSA's input thread,
// the multimedia system's callback); an open port hands each message to the thread that
// opened it through a MessageQueue, and checks once a second that its source still exists.
class SystemMidiInPorts final : public MidiInPorts {
public:
    SystemMidiInPorts();

    int count() const override { return ports_.count(); }
    QString name(int index) const override { return ports_.name(index); }
    // nullptr when the port cannot be opened, also when it has vanished since the list was
    // taken.
    std::unique_ptr<MidiInPort> open(int index, MidiInReceiver receiver) override;

private:
    RtMidiPortList ports_;
};

} // namespace lumeko
