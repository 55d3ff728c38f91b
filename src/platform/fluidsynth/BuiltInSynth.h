#pragma once

#include "core/system/MidiOutDevices.h"
#include "platform/fluidsynth/AudioOutput.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

typedef struct _fluid_synth_t fluid_synth_t;

namespace lumeko {

// The program's own General MIDI synthesizer (FluidSynth with a GM SoundFont). The synth
// and its SoundFont live as long as this object; opening it starts the audio output,
// closing the port stops it.
class BuiltInSynth {
public:
    // Something the user must hear about; reported from whatever thread finds it.
    struct Problem {
        enum class Kind {
            // A SoundFont given by the user cannot be loaded: the start ends.
            SoundFontUnusable,
            // None of the SoundFonts found can be loaded: the synthesizer stays silent.
            NoUsableSoundFont,
            // The audio output is gone and cannot be reached again for now.
            OutputLost,
        };
        Kind kind;
        QString file;
        QString reason;
    };
    using ProblemHandler = std::function<void(const Problem&)>;
    // Opens the audio output for this synthesizer; nullptr when it cannot start.
    using OutputOpener = std::function<std::unique_ptr<AudioOutput>(fluid_synth_t* synth)>;
    // Loads one SoundFont file into the synthesizer (on the loading thread); false when it
    // cannot.
    using SoundFontLoader = std::function<bool(fluid_synth_t* synth, const QString& file)>;

    struct Options {
        QString soundFont = {};  // explicit path, or empty to search the usual places
        QString programDir = {}; // folder of the executable, for its soundfonts/ folder
        // Where to search for a SoundFont; empty: standardSoundFontPlaces(programDir).
        QStringList soundFontPlaces = {};
        // The audio output; without one the synthesizer cannot be opened.
        OutputOpener openOutput = {};
        // Empty: FluidSynth's own loader.
        SoundFontLoader loadSoundFont = {};
        ProblemHandler onProblem = {};
    };

    explicit BuiltInSynth(Options options);
    ~BuiltInSynth();

    BuiltInSynth(const BuiltInSynth&) = delete;
    BuiltInSynth& operator=(const BuiltInSynth&) = delete;

    // True when a SoundFont was found: only then does the synth count as a device.
    bool isAvailable() const;
    // The SoundFont that plays: the file that loaded, empty when none did. Waits for the
    // load to end, so it is asked off the window thread (by the audio export's render).
    QString soundFontPath() const;
    static QString deviceName();
    // The SoundFont given by the user exists but cannot be used: the start ends with this.
    const std::optional<Problem>& startProblem() const { return startProblem_; }

    // Starts the audio output; nullptr when no audio driver can be started.
    std::unique_ptr<MidiOutPort> open();
    // Waits until the SoundFont's load has ended (loaded or failed).
    void waitForLoad();

    // The SoundFont to load: the explicit path if given, else the first that exists of the
    // system's standard places and the soundfonts/ folders beside the program.
    static QString findSoundFont(const QString& explicitPath, const QString& programDir);
    static QStringList standardSoundFontPlaces(const QString& programDir);
    // Why a file cannot be a SoundFont, from its RIFF structure (header, chunk sizes
    // against the file's size); nullopt when it looks whole.
    static std::optional<QString> soundFontDefect(const QString& path);

    // The SoundFont's load on its own thread and the messages waiting for it.
    struct Loading;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Loading> loading_;
    std::optional<Problem> startProblem_;
};

// The text of a problem's message box.
QString problemText(const BuiltInSynth::Problem& problem);

} // namespace lumeko
