#pragma once

#include <QByteArray>
#include <QString>

#include <fluidsynth.h>

#include <cstdint>
#include <memory>

// What the live synthesizer and the offline renderer share, so that an export sounds as
// the keyboard does.
namespace lumeko {

struct FluidSettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct FluidSynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};
using FluidSettingsPtr = std::unique_ptr<fluid_settings_t, FluidSettingsDeleter>;
using FluidSynthPtr = std::unique_ptr<fluid_synth_t, FluidSynthDeleter>;

// FluidSynth reports missing drivers and instruments on stderr; the program has its own
// messages for what matters. Only panics still reach stderr.
void quietFluidSynthLog();

// Settings with the loudness and voice count the program plays with, reading only the
// samples of the programs in use (fast start, small memory).
FluidSettingsPtr newSoundSettings();

// A file name as FluidSynth opens it: UTF-8 on Windows (it converts to the wide API there),
// the file system's encoding elsewhere.
QByteArray fluidFileName(const QString& path);

// Plays one packed short message on a FluidSynth synthesizer (a note-on with velocity 0
// stops the note, as MIDI has it).
void playShortMessage(fluid_synth_t* synth, std::uint32_t message);

} // namespace lumeko
