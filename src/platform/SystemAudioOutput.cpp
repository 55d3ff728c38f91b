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

} // namespace

QStringList audioDriversToTry(const QString& namedDriver) {
    if (!namedDriver.isEmpty())
        return {namedDriver};
    return {QStringLiteral("pulseaudio"), QStringLiteral("pipewire"), QStringLiteral("alsa"),
            QStringLiteral("wasapi"),     QStringLiteral("dsound"),   QStringLiteral("coreaudio")};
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
        if (auto output =
                FluidSynthDriverOutput::open(fluid_synth_get_settings(synth), synth, driver))
            return output;
    }
    return nullptr;
}

} // namespace lumeko
