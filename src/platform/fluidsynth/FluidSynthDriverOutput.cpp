/*
 * Starts a FluidSynth audio driver by name on a synthesizer and owns it, deleting the driver with
 * the object.
 */
#include "platform/fluidsynth/FluidSynthDriverOutput.h"

namespace lumeko {

std::unique_ptr<FluidSynthDriverOutput> FluidSynthDriverOutput::open(fluid_settings_t* settings,
                                                                     fluid_synth_t* synth,
                                                                     const QString& driverName) {
    const QByteArray name = driverName.toUtf8();
    // The name is written into the settings passed in, so later drivers made from them use it too.
    if (fluid_settings_setstr(settings, "audio.driver", name.constData()) == FLUID_FAILED)
        return nullptr;
    fluid_audio_driver_t* driver = new_fluid_audio_driver(settings, synth);
    if (!driver)
        return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<FluidSynthDriverOutput>(new FluidSynthDriverOutput(driver));
}

FluidSynthDriverOutput::~FluidSynthDriverOutput() {
    delete_fluid_audio_driver(driver_);
}

} // namespace lumeko
