#pragma once

#include "core/system/MidiOutDevices.h"
#include "platform/fluidsynth/AudioOutput.h"
#include "platform/fluidsynth/SoundFontLoader.h"
#include "platform/fluidsynth/SynthProblem.h"

#include <QString>

#include <functional>
#include <memory>

typedef struct _fluid_synth_t fluid_synth_t;

namespace lumeko {

class SoundFontSearch;

// The program's own General MIDI synthesizer (FluidSynth with a GM SoundFont). The synth
// and its SoundFont live as long as this object; the SoundFont loads on a thread of its own
// (SoundFontLoader) from the candidates of a SoundFontSearch. Opening it starts the audio
// output (BuiltInSynthPort); closing the port stops it.
class BuiltInSynth {
public:
    // Opens the audio output for this synthesizer; nullptr when it cannot start.
    using OutputOpener = std::function<std::unique_ptr<AudioOutput>(fluid_synth_t* synth)>;

    struct Options {
        // The audio output; without one the synthesizer cannot be opened.
        OutputOpener openOutput = {};
        // Empty: FluidSynth's own loader.
        SoundFontLoader::LoadFile loadSoundFont = {};
        // Told when no candidate loads (the start ends when the file was given).
        SynthProblemHandler onProblem = {};
    };

    BuiltInSynth(const SoundFontSearch& soundFonts, Options options);
    ~BuiltInSynth();

    BuiltInSynth(const BuiltInSynth&) = delete;
    BuiltInSynth& operator=(const BuiltInSynth&) = delete;

    // True when the search has a candidate: only then does the synth count as a device.
    bool isAvailable() const;
    // The SoundFont that plays: the file that loaded, empty when none did. Waits for the
    // load to end, so it is asked off the window thread (by the audio export's render).
    QString soundFontPath() const;
    // Waits until the SoundFont's load has ended (loaded or failed).
    void waitForLoad();
    static QString deviceName();

    // Starts the audio output; nullptr when no audio driver can be started.
    std::unique_ptr<MidiOutPort> open();

private:
    struct Fluid;
    std::unique_ptr<Fluid> fluid_;
    OutputOpener openOutput_;
    // Declared last: its thread ends before the synthesizer goes.
    std::unique_ptr<SoundFontLoader> loader_;
};

} // namespace lumeko
