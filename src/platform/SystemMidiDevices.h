#pragma once

#include "core/system/MidiOutDevices.h"

namespace lumeko {

class BuiltInSynth;
class SystemMidiPorts;

// The device list the program offers: the built-in synthesizer first (when it has a
// SoundFont), then every MIDI output port of the system. The mapper opens the built-in
// synthesizer, or when that cannot start, the first system port that opens.
class SystemMidiDevices final : public MidiOutDevices {
public:
    SystemMidiDevices(BuiltInSynth& synth, const SystemMidiPorts& ports);

    int count() const override;
    QString name(int deviceId) const override;
    std::unique_ptr<MidiOutPort> open(int deviceId) override;

private:
    int synthCount() const;

    BuiltInSynth& synth_;
    const SystemMidiPorts& ports_;
};

} // namespace lumeko
