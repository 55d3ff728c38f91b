#include "app/StartUp.h"

#include "core/midi/MidiOutput.h"
#include "ui/window/MainWindow.h"

namespace lumeko {

std::unique_ptr<MainWindow> startUp(MidiOutput& synth, MessageBoxes& messages,
                                    DesktopServices& desktop) {
    if (!synth.findMidiOutDevices())
        return nullptr;
    if (!synth.openMidiOut())
        return nullptr;
    auto window = std::make_unique<MainWindow>(synth, messages, desktop);
    window->show();
    return window;
}

} // namespace lumeko
