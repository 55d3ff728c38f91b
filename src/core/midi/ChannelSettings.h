#pragma once

#include <QString>

#include <array>

namespace lumeko {

inline constexpr int ChannelCount = 16;
// General MIDI percussion channel: its instrument cannot be chosen.
inline constexpr int PercussionChannel = 9;

// An instrument as the chooser names it: its General MIDI program and its Chinese name.
struct InstrumentChoice {
    QString name;
    int program = 0;
};

// The sound preset of one MIDI channel.
struct ChannelSettings {
    QString instrumentName;
    int program = 0;
    int volume = 0;
    int pan = 0;
    int reverb = 0;
    int chorus = 0;
    int modulation = 0;
    bool sustain = false;
    // While set, the note engine neither starts nor stops notes on the channel.
    bool mute = false;

    friend bool operator==(const ChannelSettings&, const ChannelSettings&) = default;
};

using Channels = std::array<ChannelSettings, ChannelCount>;

// The sixteen presets that 新建 loads.
Channels defaultChannels();

} // namespace lumeko
