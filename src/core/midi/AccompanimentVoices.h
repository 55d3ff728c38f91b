#pragma once

#include "core/midi/ChannelSettings.h"

#include <array>
#include <bitset>
#include <cstdint>

namespace lumeko {

class MidiOutput;

// Sends a song's accompaniment through the open port and remembers what it left sounding
// and which channels it changed, so that silence() can end every note and give each channel
// its preset back: a stopped song leaves nothing sounding and the panel's sound as it was.
class AccompanimentVoices {
public:
    explicit AccompanimentVoices(MidiOutput& output);
    ~AccompanimentVoices();

    AccompanimentVoices(const AccompanimentVoices&) = delete;
    AccompanimentVoices& operator=(const AccompanimentVoices&) = delete;

    void send(std::uint32_t message);
    // Ends the sounding notes, lifts the pedals, centres the pitch bends and sends the presets
    // of the channels used again. Does nothing when nothing was sent since the last time.
    void silence();
    bool isSounding() const;

private:
    static constexpr int NotesPerChannel = 128;

    MidiOutput& output_;
    // How many note-ons of each channel's note are not yet ended.
    std::array<std::array<std::uint8_t, NotesPerChannel>, ChannelCount> sounding_{};
    std::bitset<ChannelCount> usedChannels_;
};

} // namespace lumeko
