/*
 * Routes the port's short messages to the built-in synthesizer. While the SoundFont still loads,
 * the messages wait in the SoundFontLoader, and the audio output lives exactly as long as the
 * port.
 */
#include "platform/fluidsynth/BuiltInSynthPort.h"

#include "platform/fluidsynth/SoundFontLoader.h"

#include <fluidsynth.h>

namespace lumeko {

BuiltInSynthPort::BuiltInSynthPort(fluid_synth_t* synth, std::unique_ptr<AudioOutput> output,
                                   SoundFontLoader& loader)
    : synth_(synth)
    , output_(std::move(output))
    , loader_(loader) {
    // Registered so that note-ons the loader later plays from its queue wake this output.
    loader_.setOutput(output_.get());
}

BuiltInSynthPort::~BuiltInSynthPort() {
    // The loader must neither play this port's messages nor wake its output from now on.
    loader_.setOutput(nullptr);
    output_.reset();
    fluid_synth_all_sounds_off(synth_, -1);
}

void BuiltInSynthPort::sendShortMessage(std::uint32_t message) {
    if (!loader_.queueUntilLoaded(message))
        playOnOutput(synth_, output_.get(), message);
}

void BuiltInSynthPort::reset() {
    loader_.dropQueued();
    fluid_synth_all_sounds_off(synth_, -1);
    // Controller 121 resets all controllers. It goes to each of the 16 channels after every voice
    // has been stopped; -1 means all channels.
    constexpr int ResetAllControllers = 121;
    for (int channel = 0; channel < 16; ++channel)
        fluid_synth_cc(synth_, channel, ResetAllControllers, 0);
}

} // namespace lumeko
