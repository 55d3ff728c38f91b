#pragma once

#include "core/system/MidiOutDevices.h"
#include "platform/fluidsynth/AudioOutput.h"

#include <memory>

typedef struct _fluid_synth_t fluid_synth_t;

namespace lumeko {

class SoundFontLoader;

// The built-in synthesizer as the open MIDI output port: it owns the running audio output,
// and while the SoundFont still loads, its messages wait in the loader. Closing it stops
// the output and silences the synthesizer, so that nothing rings on when it opens again.
class BuiltInSynthPort final : public MidiOutPort {
public:
    BuiltInSynthPort(fluid_synth_t* synth, std::unique_ptr<AudioOutput> output,
                     SoundFontLoader& loader);
    ~BuiltInSynthPort() override;

    BuiltInSynthPort(const BuiltInSynthPort&) = delete;
    BuiltInSynthPort& operator=(const BuiltInSynthPort&) = delete;

    void sendShortMessage(std::uint32_t message) override;
    void reset() override;

private:
    fluid_synth_t* synth_;
    std::unique_ptr<AudioOutput> output_;
    SoundFontLoader& loader_;
};

} // namespace lumeko
