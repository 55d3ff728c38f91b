/*
 * Sets up the FluidSynth synthesizer and its SoundFontLoader and makes them an openable device.
 * The loader's presence is the availability flag, so each early return in the constructor leaves
 * the synth unusable as a device. Opening hands the synth, a fresh audio output and the loader to
 * a BuiltInSynthPort.
 */
#include "platform/fluidsynth/BuiltInSynth.h"

#include "platform/fluidsynth/BuiltInSynthPort.h"
#include "platform/fluidsynth/FluidSynthShared.h"
#include "platform/fluidsynth/SoundFontSearch.h"

#include <QCoreApplication>

namespace lumeko {

struct BuiltInSynth::Fluid {
    FluidSettingsPtr settings;
    FluidSynthPtr synth;
};

BuiltInSynth::BuiltInSynth(const SoundFontSearch& soundFonts, Options options)
    : fluid_(std::make_unique<Fluid>())
    , openOutput_(std::move(options.openOutput)) {
    if (soundFonts.candidates().isEmpty())
        return;
    // The audio output sets the buffering of the driver it starts.
    fluid_->settings = newSoundSettings();
    fluid_->synth.reset(new_fluid_synth(fluid_->settings.get()));
    if (!fluid_->synth)
        return;
    // hasGivenFile decides which problem kind the failure callback reports.
    const auto kind = soundFonts.hasGivenFile() ? SynthProblem::Kind::SoundFontUnusable
                                                : SynthProblem::Kind::NoUsableSoundFont;
    auto noneLoaded = [kind, onProblem = std::move(options.onProblem)](const QString& lastFile) {
        if (onProblem)
            onProblem({kind, lastFile, synthtexts::translated(synthtexts::UnloadableText)});
    };
    loader_ =
        std::make_unique<SoundFontLoader>(fluid_->synth.get(), soundFonts.candidates(),
                                          std::move(options.loadSoundFont), std::move(noneLoaded));
}

BuiltInSynth::~BuiltInSynth() = default;

bool BuiltInSynth::isAvailable() const {
    return loader_ != nullptr;
}

QString BuiltInSynth::soundFontPath() const {
    return loader_ ? loader_->loadedFile() : QString();
}

void BuiltInSynth::waitForLoad() {
    // soundFontPath waits for the load to end, so its result is dropped and only the wait is used.
    soundFontPath();
}

QString BuiltInSynth::deviceName() {
    return QCoreApplication::translate("BuiltInSynth", "内置GM合成器");
}

std::unique_ptr<MidiOutPort> BuiltInSynth::open() {
    // Without a loader or an output opener there is nothing to play through.
    if (!isAvailable() || !openOutput_)
        return nullptr;
    fluid_synth_t* synth = fluid_->synth.get();
    auto output = openOutput_(synth);
    if (!output)
        return nullptr;
    // The port holds the loader by reference, so it must not outlive this BuiltInSynth.
    return std::make_unique<BuiltInSynthPort>(synth, std::move(output), *loader_);
}

} // namespace lumeko
