#pragma once

#include "platform/fluidsynth/AudioOutput.h"

#include <QString>

#include <fluidsynth.h>

#include <memory>

namespace lumeko {

// One of FluidSynth's own audio drivers (ALSA, JACK, PipeWire, a file, ...): it renders
// from its own thread all the time, so a wake has nothing to do.
class FluidSynthDriverOutput final : public AudioOutput {
public:
    // The driver of that name on these settings; nullptr when it cannot start.
    static std::unique_ptr<FluidSynthDriverOutput>
    open(fluid_settings_t* settings, fluid_synth_t* synth, const QString& driverName);
    ~FluidSynthDriverOutput() override;

    FluidSynthDriverOutput(const FluidSynthDriverOutput&) = delete;
    FluidSynthDriverOutput& operator=(const FluidSynthDriverOutput&) = delete;

    void wake() override {}
    bool isRunning() const override { return true; }

private:
    explicit FluidSynthDriverOutput(fluid_audio_driver_t* driver)
        : driver_(driver) {}
    fluid_audio_driver_t* driver_;
};

} // namespace lumeko
