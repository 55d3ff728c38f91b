#include "core/midi/ChannelSettings.h"

namespace lumeko {

Channels defaultChannels() {
    struct Preset {
        const char16_t* name;
        int program;
    };
    // Channel 1 carries the name of the bright piano with program 16; kept as users know it.
    static constexpr std::array<Preset, ChannelCount> presets{{
        {u"大钢琴", 0},
        {u"明亮的钢琴", 16},
        {u"尼龙弦吉他", 24},
        {u"电贝司", 34},
        {u"弦乐合奏音色1", 48},
        {u"合成弦乐合奏音色1", 50},
        {u"合成唱音", 52},
        {u"铜管组", 61},
        {u"合成主音1", 80},
        {u"打击", 0},
        {u"合成主音6", 85},
        {u"合成音色2", 89},
        {u"合成音色4", 91},
        {u"合成效果2", 97},
        {u"合成效果6", 101},
        {u"合成效果7", 102},
    }};

    Channels channels;
    for (int i = 0; i < ChannelCount; ++i) {
        auto& c = channels[static_cast<std::size_t>(i)];
        c.instrumentName = QString::fromUtf16(presets[static_cast<std::size_t>(i)].name);
        c.program = presets[static_cast<std::size_t>(i)].program;
        c.volume = 100;
        c.pan = 64;
    }
    return channels;
}

} // namespace lumeko
