/*
 * Builds the default preset of each of the sixteen channels from a table of instrument name and
 * General MIDI program, with the same volume and pan for all.
 */
#include "core/midi/ChannelSettings.h"

namespace lumeko {

Channels defaultChannels() {
    struct Preset {
        const char* name;
        int program;
    };
    // Channel 1 carries the name of the bright piano with program 16; kept as users know it.
    static constexpr std::array<Preset, ChannelCount> presets{{
        {QT_TRANSLATE_NOOP("InstrumentNames", "大钢琴"), 0},
        {QT_TRANSLATE_NOOP("InstrumentNames", "明亮的钢琴"), 16},
        {QT_TRANSLATE_NOOP("InstrumentNames", "尼龙弦吉他"), 24},
        {QT_TRANSLATE_NOOP("InstrumentNames", "电贝司"), 34},
        {QT_TRANSLATE_NOOP("InstrumentNames", "弦乐合奏音色1"), 48},
        {QT_TRANSLATE_NOOP("InstrumentNames", "合成弦乐合奏音色1"), 50},
        {QT_TRANSLATE_NOOP("InstrumentNames", "合成唱音"), 52},
        {QT_TRANSLATE_NOOP("InstrumentNames", "铜管组"), 61},
        {QT_TRANSLATE_NOOP("InstrumentNames", "合成主音1"), 80},
        {QT_TRANSLATE_NOOP("InstrumentNames", "打击"), 0},
        {QT_TRANSLATE_NOOP("InstrumentNames", "合成主音6"), 85},
        {QT_TRANSLATE_NOOP("InstrumentNames", "合成音色2"), 89},
        {QT_TRANSLATE_NOOP("InstrumentNames", "合成音色4"), 91},
        {QT_TRANSLATE_NOOP("InstrumentNames", "合成效果2"), 97},
        {QT_TRANSLATE_NOOP("InstrumentNames", "合成效果6"), 101},
        {QT_TRANSLATE_NOOP("InstrumentNames", "合成效果7"), 102},
    }};

    Channels channels;
    for (int i = 0; i < ChannelCount; ++i) {
        auto& c = channels[static_cast<std::size_t>(i)];
        // QT_TRANSLATE_NOOP only marks the text for the translation tools and yields it unchanged,
        // so the stored name is the source text.
        c.instrumentName = QString::fromUtf8(presets[static_cast<std::size_t>(i)].name);
        c.program = presets[static_cast<std::size_t>(i)].program;
        // Volume 100 and centred pan 64 for every channel; reverb, chorus, modulation, sustain and
        // mute keep their zero or false defaults.
        c.volume = 100;
        c.pan = 64;
    }
    return channels;
}

} // namespace lumeko
