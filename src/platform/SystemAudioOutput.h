#pragma once

#include "platform/fluidsynth/AudioOutput.h"

#include <QStringList>

#include <functional>
#include <memory>

typedef struct _fluid_synth_t fluid_synth_t;

namespace lumeko {

// The audio drivers to try, in order, for the driver the user named (FluidSynth's names);
// none named: the usual ones of the systems the program runs on.
QStringList audioDriversToTry(const QString& namedDriver);

// The first of these audio drivers (FluidSynth's names) that starts for the synthesizer:
// for "pulseaudio" the program's own on-demand output where it was built with libpulse,
// else FluidSynth's driver. onLost is called (on the output's thread) when a PulseAudio
// server has gone away for good. nullptr when none starts.
std::unique_ptr<AudioOutput> openSystemAudioOutput(fluid_synth_t* synth, const QStringList& drivers,
                                                   const std::function<void()>& onLost);

} // namespace lumeko
