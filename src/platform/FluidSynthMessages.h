#pragma once

#include <cstdint>

typedef struct _fluid_synth_t fluid_synth_t;

namespace lumeko {

// Plays one packed short message on a FluidSynth synthesizer (a note-on with velocity 0
// stops the note, as MIDI has it).
void playShortMessage(fluid_synth_t* synth, std::uint32_t message);

} // namespace lumeko
