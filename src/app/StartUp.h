#pragma once

#include "platform/fluidsynth/SynthProblem.h"

#include <memory>
#include <optional>

namespace lumeko {

class MainWindow;
struct DesktopServices;
class MessageBoxes;
class MidiOutput;

// The start-up routine: makes sure a MIDI output device exists, opens the mapper, then
// creates and shows the main window. Returns nullptr when the program must end (the message
// has been shown).
//
// silentSynth: why the built-in synthesizer has no SoundFont, when the search found none
// that could load. With no system port either, the start ends with it, naming the file and
// the reason (not the bare "Unable to detect any midi output devices."); with one, the
// window opens on that port and says once that the built-in synthesizer is silent.
std::unique_ptr<MainWindow> startUp(MidiOutput& synth, MessageBoxes& messages,
                                    DesktopServices& desktop,
                                    const std::optional<SynthProblem>& silentSynth = {});

} // namespace lumeko
