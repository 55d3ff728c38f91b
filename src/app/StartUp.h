#pragma once

#include <memory>

namespace lumeko {

class MainWindow;
struct DesktopServices;
class MessageBoxes;
class MidiOutput;

// The start-up routine: makes sure a MIDI output device exists, opens the mapper, then
// creates and shows the main window. Returns nullptr when the program must end (the message
// has been shown).
std::unique_ptr<MainWindow> startUp(MidiOutput& synth, MessageBoxes& messages,
                                    DesktopServices& desktop);

} // namespace lumeko
