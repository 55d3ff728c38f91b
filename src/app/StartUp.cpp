/*
 * Decides whether the program starts: it ends with the problem shown when there is no SoundFont
 * and no device, or when finding or opening the MIDI output fails; otherwise it shows the window
 * and then reports a silent synthesizer.
 */
#include "app/StartUp.h"

#include "core/midi/MidiOutput.h"
#include "core/system/MessageBoxes.h"
#include "ui/window/MainWindow.h"

namespace lumeko {

namespace {
void showProblem(MessageBoxes& messages, const SynthProblem& problem) {
    const QString text = problemText(problem);
    qWarning("lumeko: %s", qPrintable(text));
    messages.critical(ErrorTitle, text);
}
} // namespace

std::unique_ptr<MainWindow> startUp(MidiOutput& synth, MessageBoxes& messages,
                                    DesktopServices& desktop,
                                    const std::optional<SynthProblem>& silentSynth) {
    // Reported as an unusable SoundFont whatever its kind, keeping the file and the reason.
    if (silentSynth && !synth.hasDevices()) {
        showProblem(messages, {SynthProblem::Kind::SoundFontUnusable, silentSynth->file,
                               silentSynth->reason});
        return nullptr;
    }
    if (!synth.findMidiOutDevices())
        return nullptr;
    if (!synth.openMidiOut())
        return nullptr;
    auto window = std::make_unique<MainWindow>(synth, messages, desktop);
    window->show();
    if (silentSynth)
        showProblem(messages, *silentSynth);
    return window;
}

} // namespace lumeko
