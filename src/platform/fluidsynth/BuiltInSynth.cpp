#include "platform/fluidsynth/BuiltInSynth.h"

#include "core/midi/ShortMessage.h"
#include "platform/fluidsynth/FluidSynthShared.h"
#ifdef LUMEKO_HAS_PULSEAUDIO
#include "platform/pulse/PulseAudioOutput.h"
#endif

#include <QDir>
#include <QFileInfo>

#include <fluidsynth.h>

#include <mutex>
#include <thread>
#include <vector>

namespace lumeko {

namespace {

struct DriverDeleter {
    void operator()(fluid_audio_driver_t* d) const { delete_fluid_audio_driver(d); }
};
using DriverPtr = std::unique_ptr<fluid_audio_driver_t, DriverDeleter>;

#ifdef LUMEKO_HAS_PULSEAUDIO
// The period of the PulseAudio output: 1.5 ms at 44.1 kHz, as low as the server allows.
constexpr int PulsePeriodFrames = 64;
#endif

// Where the synthesizer's sound goes: FluidSynth's own audio driver, which renders all
// the time, or on PulseAudio an output of ours that renders only while something sounds.
struct AudioOutput {
    DriverPtr driver;
#ifdef LUMEKO_HAS_PULSEAUDIO
    std::unique_ptr<PulseAudioOutput> pulse;
#endif

    explicit operator bool() const {
#ifdef LUMEKO_HAS_PULSEAUDIO
        if (pulse)
            return true;
#endif
        return driver != nullptr;
    }
    // A note is about to start.
    void wake() {
#ifdef LUMEKO_HAS_PULSEAUDIO
        if (pulse)
            pulse->wake();
#endif
    }
};

// Hands one packed message to the synthesizer; a note-on first wakes the output.
void dispatch(fluid_synth_t* synth, AudioOutput* output, std::uint32_t message) {
    if (output && midi::kindOf(message) == midi::NoteOn && midi::data2Of(message) > 0)
        output->wake();
    playShortMessage(synth, message);
}

} // namespace

// The SoundFont loads on a thread of its own so that the window does not wait for it.
// Until it has loaded, the messages of the open port wait here and are played in order
// the moment it is ready.
struct BuiltInSynth::Loading {
    std::mutex mutex;
    bool loaded = false;
    std::vector<std::uint32_t> pending;
    AudioOutput* output = nullptr; // of the open port, for the wake-up of a pending note
    std::thread thread;
};

namespace {

class BuiltInSynthPort final : public MidiOutPort {
public:
    BuiltInSynthPort(fluid_synth_t* synth, AudioOutput output, BuiltInSynth::Loading& loading)
        : synth_(synth)
        , output_(std::move(output))
        , loading_(loading) {
        const std::lock_guard lock(loading_.mutex);
        loading_.output = &output_;
    }

    ~BuiltInSynthPort() override {
        {
            const std::lock_guard lock(loading_.mutex);
            loading_.output = nullptr;
            loading_.pending.clear();
        }
        output_ = AudioOutput{};
        // Nothing may ring on when the port is opened again.
        fluid_synth_all_sounds_off(synth_, -1);
    }

    void sendShortMessage(std::uint32_t message) override {
        {
            const std::lock_guard lock(loading_.mutex);
            if (!loading_.loaded) {
                loading_.pending.push_back(message);
                return;
            }
        }
        dispatch(synth_, &output_, message);
    }

    void reset() override {
        {
            const std::lock_guard lock(loading_.mutex);
            loading_.pending.clear();
        }
        fluid_synth_all_sounds_off(synth_, -1);
        constexpr int ResetAllControllers = 121;
        for (int channel = 0; channel < 16; ++channel)
            fluid_synth_cc(synth_, channel, ResetAllControllers, 0);
    }

private:
    fluid_synth_t* synth_;
    AudioOutput output_;
    BuiltInSynth::Loading& loading_;
};

// The audio drivers tried in turn when none is asked for.
QStringList usualAudioDrivers() {
#ifdef Q_OS_WIN
    // WASAPI (shared mode) has the shortest delay from key to sound: measured under Wine into
    // a PulseAudio null sink, about 25 ms against about 45 ms for DirectSound and WaveOut
    // with the buffers they need.
    return {QStringLiteral("wasapi"), QStringLiteral("dsound"), QStringLiteral("waveout")};
#else
    return {QStringLiteral("pulseaudio"), QStringLiteral("pipewire"), QStringLiteral("alsa"),
            QStringLiteral("coreaudio")};
#endif
}

// The audio buffer: short, for a key to sound at once, but long enough not to break up.
struct Buffering {
    int periodFrames;
    int periods;
};
Buffering bufferingFor(const QString& driver) {
    // WASAPI in shared mode takes the system's period and only the count from here; it breaks
    // up with 2. DirectSound and WaveOut loop noise with less than 256 frames x 4.
    if (driver == QStringLiteral("wasapi"))
        return {128, 3};
    if (driver == QStringLiteral("dsound") || driver == QStringLiteral("waveout"))
        return {256, 4};
    return {128, 2};
}

// A SoundFont file begins with a RIFF header of form "sfbk".
bool looksLikeSoundFont(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(12);
    return header.size() == 12 && header.startsWith("RIFF") && header.mid(8, 4) == "sfbk";
}

} // namespace

struct BuiltInSynth::Impl {
    FluidSettingsPtr settings;
    FluidSynthPtr synth;
    QStringList drivers;
};

BuiltInSynth::BuiltInSynth(Options options)
    : impl_(std::make_unique<Impl>()) {
    quietFluidSynthLog();

    soundFontPath_ = findSoundFont(options.soundFont, options.programDir);
    if (soundFontPath_.isEmpty())
        return;

    impl_->settings = newSoundSettings();
    fluid_settings_t* s = impl_->settings.get();
    impl_->synth.reset(new_fluid_synth(s));
    if (!impl_->synth) {
        soundFontPath_.clear();
        return;
    }
    if (!looksLikeSoundFont(soundFontPath_)) {
        impl_->synth.reset();
        soundFontPath_.clear();
        return;
    }
    loading_ = std::make_unique<Loading>();
    loading_->thread = std::thread([synth = impl_->synth.get(), loading = loading_.get(),
                                    path = fluidFileName(soundFontPath_)] {
        fluid_synth_sfload(synth, path.constData(), 1);
        const std::lock_guard lock(loading->mutex);
        loading->loaded = true;
        for (const std::uint32_t message : loading->pending)
            dispatch(synth, loading->output, message);
        loading->pending.clear();
    });
    impl_->drivers =
        options.audioDriver.isEmpty() ? usualAudioDrivers() : QStringList{options.audioDriver};
}

BuiltInSynth::~BuiltInSynth() {
    if (loading_ && loading_->thread.joinable())
        loading_->thread.join();
}

bool BuiltInSynth::isAvailable() const {
    return impl_->synth != nullptr;
}

QString BuiltInSynth::deviceName() {
    return QStringLiteral("内置GM合成器");
}

std::unique_ptr<MidiOutPort> BuiltInSynth::open() {
    if (!isAvailable())
        return nullptr;
    for (const QString& driver : impl_->drivers) {
        AudioOutput output;
#ifdef LUMEKO_HAS_PULSEAUDIO
        // Our own PulseAudio output: 64-frame periods while playing, nothing while silent.
        if (driver == QStringLiteral("pulseaudio"))
            output.pulse = PulseAudioOutput::connect(impl_->synth.get(), PulsePeriodFrames);
#endif
        if (!output) {
            const QByteArray name = driver.toUtf8();
            if (fluid_settings_setstr(impl_->settings.get(), "audio.driver", name.constData()) ==
                FLUID_FAILED)
                continue;
            const Buffering buffering = bufferingFor(driver);
            fluid_settings_setint(impl_->settings.get(), "audio.period-size",
                                  buffering.periodFrames);
            fluid_settings_setint(impl_->settings.get(), "audio.periods", buffering.periods);
            output.driver.reset(new_fluid_audio_driver(impl_->settings.get(), impl_->synth.get()));
        }
        if (output)
            return std::make_unique<BuiltInSynthPort>(impl_->synth.get(), std::move(output),
                                                      *loading_);
    }
    return nullptr;
}

QStringList BuiltInSynth::standardSoundFontPlaces(const QString& programDir) {
    QStringList places;
#ifndef Q_OS_WIN
    // The system's General MIDI SoundFont. Windows has no such place (and under Wine these
    // paths would reach the host's files).
    places = {QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
              QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
              QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
              QStringLiteral("/usr/share/soundfonts/default.sf2"),
              QStringLiteral("/usr/share/soundfonts/FluidR3_GM.sf2")};
#endif
    if (!programDir.isEmpty()) {
        // Beside the program in the build tree, and in the installed layout.
        for (const QString& folder :
             {QDir(programDir).filePath(QStringLiteral("soundfonts")),
              QDir(programDir).filePath(QStringLiteral("../share/lumeko/soundfonts"))}) {
            const QDir dir(folder);
            const auto files = dir.entryInfoList({QStringLiteral("*.sf2"), QStringLiteral("*.sf3")},
                                                 QDir::Files, QDir::Name);
            for (const QFileInfo& file : files)
                places << file.absoluteFilePath();
        }
    }
    return places;
}

QString BuiltInSynth::findSoundFont(const QString& explicitPath, const QString& programDir) {
    if (!explicitPath.isEmpty())
        return QFileInfo(explicitPath).isFile() ? explicitPath : QString();
    for (const QString& place : standardSoundFontPlaces(programDir)) {
        if (QFileInfo(place).isFile())
            return place;
    }
    return {};
}

} // namespace lumeko
