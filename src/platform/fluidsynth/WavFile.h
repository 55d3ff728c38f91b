#pragma once

#include <QByteArray>

#include <cstdint>

namespace lumeko::wav {

inline constexpr int SampleRate = 44100;
inline constexpr int Channels = 2;
inline constexpr int BytesPerFrame = Channels * 2; // 16-bit samples
inline constexpr int HeaderSize = 44;

// The most frames one file can hold: the RIFF sizes are 32-bit.
inline constexpr std::int64_t MaxFrames =
    (std::int64_t(0xFFFFFFFF) - (HeaderSize - 8)) / BytesPerFrame;

// The 44-byte header of a 44.1 kHz 16-bit stereo PCM file of that many frames.
QByteArray header(std::int64_t frames);

} // namespace lumeko::wav
