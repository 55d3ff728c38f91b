#pragma once

#include "core/system/MidiOutDevices.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace lumeko {

// The program's own General MIDI synthesizer (FluidSynth with a GM SoundFont). The synth
// and its SoundFont live as long as this object; opening it starts the audio output,
// closing the port stops it.
class BuiltInSynth {
public:
    struct Options {
        QString soundFont;   // explicit path, or empty to search the usual places
        QString audioDriver; // FluidSynth driver name, or empty to try the usual ones
        QString programDir;  // folder of the executable, for its soundfonts/ folder
    };

    explicit BuiltInSynth(Options options);
    ~BuiltInSynth();

    BuiltInSynth(const BuiltInSynth&) = delete;
    BuiltInSynth& operator=(const BuiltInSynth&) = delete;

    // True when a SoundFont was loaded: only then does the synth count as a device.
    bool isAvailable() const;
    QString soundFontPath() const { return soundFontPath_; }
    static QString deviceName();

    // Starts the audio output; nullptr when no audio driver can be started.
    std::unique_ptr<MidiOutPort> open();

    // The SoundFont to load: the explicit path if given, else the first that exists of the
    // system's standard places and the soundfonts/ folders beside the program.
    static QString findSoundFont(const QString& explicitPath, const QString& programDir);
    static QStringList standardSoundFontPlaces(const QString& programDir);

    // The SoundFont's load on its own thread and the messages waiting for it.
    struct Loading;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Loading> loading_;
    QString soundFontPath_;
};

} // namespace lumeko
