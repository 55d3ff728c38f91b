#pragma once

#include <cstdint>

namespace lumeko::midi {

// A short message packed into one 32-bit value: status in bits 0-7, first data byte in
// bits 8-15, second data byte in bits 16-23, bits 24-31 zero.
constexpr std::uint32_t pack(int status, int data1, int data2) {
    return static_cast<std::uint32_t>(data2 & 0x7F) << 16 |
           static_cast<std::uint32_t>(data1 & 0x7F) << 8 |
           static_cast<std::uint32_t>(status & 0xFF);
}

constexpr int statusOf(std::uint32_t message) {
    return static_cast<int>(message & 0xFF);
}
constexpr int data1Of(std::uint32_t message) {
    return static_cast<int>((message >> 8) & 0xFF);
}
constexpr int data2Of(std::uint32_t message) {
    return static_cast<int>((message >> 16) & 0xFF);
}
constexpr int channelOf(std::uint32_t message) {
    return static_cast<int>(message & 0x0F);
}
constexpr int kindOf(std::uint32_t message) {
    return static_cast<int>(message & 0xF0);
}

enum Status : int {
    NoteOff = 0x80,
    NoteOn = 0x90,
    KeyPressure = 0xA0,
    ControlChange = 0xB0,
    ProgramChange = 0xC0,
    ChannelPressure = 0xD0,
    PitchBend = 0xE0,
    // 0xF0 and above: system messages, which belong to no channel.
    SystemMessage = 0xF0,
};

enum Controller : int {
    Modulation = 1,
    Volume = 7,
    Pan = 10,
    Sustain = 64,
    ReverbDepth = 91,
    ChorusDepth = 93,
};

// Note numbers run from 0 to 127.
inline constexpr int NoteCount = 128;

// Every note of a key press starts with the same velocity.
inline constexpr int NoteOnVelocity = 100;

constexpr std::uint32_t noteOn(int channel, int note, int velocity = NoteOnVelocity) {
    return pack(NoteOn + channel, note, velocity);
}
constexpr std::uint32_t noteOff(int channel, int note) {
    return pack(NoteOff + channel, note, 0);
}
constexpr std::uint32_t programChange(int channel, int program) {
    return pack(ProgramChange + channel, program, 0);
}
constexpr std::uint32_t controlChange(int channel, int controller, int value) {
    return pack(ControlChange + channel, controller, value);
}

} // namespace lumeko::midi
