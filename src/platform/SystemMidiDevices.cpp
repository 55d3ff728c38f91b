/*
 * Numbers the output devices with the built-in synthesizer at 0 when it is available and the
 * system ports after it. For example, with a synth and two ports, count is 3 and id 2 is port 1.
 */
#include "platform/SystemMidiDevices.h"

#include "platform/fluidsynth/BuiltInSynth.h"
#include "platform/rtmidi/SystemMidiPorts.h"

namespace lumeko {

SystemMidiDevices::SystemMidiDevices(BuiltInSynth& synth, const SystemMidiPorts& ports)
    : synth_(synth)
    , ports_(ports) {}

int SystemMidiDevices::synthCount() const {
    return synth_.isAvailable() ? 1 : 0;
}

int SystemMidiDevices::count() const {
    return synthCount() + ports_.count();
}

QString SystemMidiDevices::name(int deviceId) const {
    if (deviceId < 0 || deviceId >= count())
        return {};
    if (deviceId < synthCount())
        return BuiltInSynth::deviceName();
    return ports_.name(deviceId - synthCount());
}

std::unique_ptr<MidiOutPort> SystemMidiDevices::open(int deviceId) {
    if (deviceId == Mapper) {
        if (auto port = synth_.open())
            return port;
        for (int i = 0; i < ports_.count(); ++i) {
            if (auto port = ports_.open(i))
                return port;
        }
        return nullptr;
    }
    // Any other negative id, or one at or past count, opens nothing, just as name returns an empty
    // string for it.
    if (deviceId < 0 || deviceId >= count())
        return nullptr;
    if (deviceId < synthCount())
        return synth_.open();
    return ports_.open(deviceId - synthCount());
}

} // namespace lumeko
