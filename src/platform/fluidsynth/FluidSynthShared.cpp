/*
 * Helpers used by both synthesizers: silencing FluidSynth's log, building the common settings,
 * encoding file names, and turning a packed short message into the matching FluidSynth call.
 */
#include "platform/fluidsynth/FluidSynthShared.h"

#include "core/midi/ShortMessage.h"

#include <QFile>

namespace lumeko {

namespace {
void ignoreFluidLog(int, const char*, void*) {}
} // namespace

void quietFluidSynthLog() {
    // FLUID_PANIC lies below FLUID_ERR in FluidSynth's level order, so it keeps its default
    // handler.
    for (int level = FLUID_ERR; level <= FLUID_DBG; ++level)
        fluid_set_log_function(level, ignoreFluidLog, nullptr);
}

FluidSettingsPtr newSoundSettings() {
    FluidSettingsPtr settings(new_fluid_settings());
    // new_fluid_settings can fail; the empty pointer is then returned as is, so callers must check
    // it.
    if (settings) {
        fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
        fluid_settings_setint(settings.get(), "synth.polyphony", 256);
        fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    }
    return settings;
}

QByteArray fluidFileName(const QString& path) {
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

void playShortMessage(fluid_synth_t* synth, std::uint32_t message) {
    const int channel = midi::channelOf(message);
    const int data1 = midi::data1Of(message);
    const int data2 = midi::data2Of(message);
    switch (midi::kindOf(message)) {
    case midi::NoteOn:
        if (data2 == 0)
            fluid_synth_noteoff(synth, channel, data1);
        else
            fluid_synth_noteon(synth, channel, data1, data2);
        break;
    case midi::NoteOff:
        fluid_synth_noteoff(synth, channel, data1);
        break;
    case midi::ControlChange:
        fluid_synth_cc(synth, channel, data1, data2);
        break;
    case midi::ProgramChange:
        fluid_synth_program_change(synth, channel, data1);
        break;
    case midi::PitchBend:
        // Pitch bend is 14 bits, with data1 the low 7 and data2 the high 7: data1 0 and data2 64
        // give 8192, the centre.
        fluid_synth_pitch_bend(synth, channel, data1 | data2 << 7);
        break;
    case midi::ChannelPressure:
        fluid_synth_channel_pressure(synth, channel, data1);
        break;
    case midi::KeyPressure:
        fluid_synth_key_pressure(synth, channel, data1, data2);
        break;
    // Any other kind, such as a system message, is dropped.
    default:
        break;
    }
}

} // namespace lumeko
