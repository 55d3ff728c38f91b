#pragma once

namespace lumeko {

// The MIDI and audio libraries (the ALSA library, JACK, RtMidi, FluidSynth) print warnings
// of their own on standard error: no sequencer, no JACK server, a missing driver. The
// program has its own messages for what matters, so they are kept quiet unless asked for.
enum class LibraryMessages { Quiet, Shown };

// Where the ALSA library's, JACK's and FluidSynth's messages go for the rest of the run.
// Called once at start, before any of them is used. (RtMidi's are chosen per port list,
// SystemMidiPorts.)
void setLibraryMessages(LibraryMessages messages);

} // namespace lumeko
