#include "platform/SystemAudioOutput.h"

#include "platform/fluidsynth/FluidSynthDriverOutput.h"
#ifdef LUMEKO_HAS_PULSEAUDIO
#include "platform/pulse/PulseAudioOutput.h"
#endif

#include <fluidsynth.h>

namespace lumeko {

namespace {

#ifdef LUMEKO_HAS_PULSEAUDIO
// The period of the PulseAudio output: 1.5 ms at 44.1 kHz, as low as the server allows.
constexpr int PulsePeriodFrames = 64;
#endif

// The audio buffer of FluidSynth's own drivers: short, for a key to sound at once, but long
// enough not to break up. Measured under Wine into a PulseAudio null sink: WASAPI in shared
// mode takes the system's period and only the count from here, and breaks up with 2;
// DirectSound and WaveOut play looping noise with less than 256 frames x 4.
void setBuffering(fluid_settings_t* settings, const QString& driver) {
    int periodFrames = 128;
    int periods = 2;
    if (driver == QStringLiteral("wasapi")) {
        periods = 3;
    } else if (driver == QStringLiteral("dsound") || driver == QStringLiteral("waveout")) {
        periodFrames = 256;
        periods = 4;
    }
    fluid_settings_setint(settings, "audio.period-size", periodFrames);
    fluid_settings_setint(settings, "audio.periods", periods);
}

} // namespace

QStringList audioDriversToTry(const QString& namedDriver) {
    if (!namedDriver.isEmpty())
        return {namedDriver};
#ifdef Q_OS_WIN
    // WASAPI (shared mode) has the shortest delay from key to sound: under Wine about 24 ms,
    // against 34 ms for WaveOut (which also breaks up) and 190 ms for DirectSound.
    return {QStringLiteral("wasapi"), QStringLiteral("waveout"), QStringLiteral("dsound")};
#else
    return {QStringLiteral("pulseaudio"), QStringLiteral("pipewire"), QStringLiteral("alsa"),
            QStringLiteral("coreaudio")};
#endif
}

std::unique_ptr<AudioOutput>
openSystemAudioOutput(fluid_synth_t* synth, const QStringList& drivers,
                      [[maybe_unused]] const std::function<void()>& onLost) {
    for (const QString& driver : drivers) {
#ifdef LUMEKO_HAS_PULSEAUDIO
        // Our own PulseAudio output: 64-frame periods while playing, nothing while silent.
        if (driver == QStringLiteral("pulseaudio")) {
            auto failure = PulseAudioOutput::Failure::NoServer;
            if (auto output = PulseAudioOutput::connect(
                    synth, {.periodFrames = PulsePeriodFrames, .onLost = onLost}, &failure))
                return output;
            // A server that is there but does not answer would hold every later driver that
            // plays through it (ALSA's default device, PipeWire's Pulse server) for half a
            // minute: the start does without the synthesizer then.
            if (failure == PulseAudioOutput::Failure::NoAnswer)
                return nullptr;
            // FluidSynth's own PulseAudio driver would find no server either.
            continue;
        }
#endif
        setBuffering(fluid_synth_get_settings(synth), driver);
        if (auto output =
                FluidSynthDriverOutput::open(fluid_synth_get_settings(synth), synth, driver))
            return output;
    }
    return nullptr;
}

} // namespace lumeko
