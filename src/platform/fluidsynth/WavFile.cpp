/*
 * Builds the 44-byte RIFF/WAVE header for 16-bit stereo PCM at 44.1 kHz, writing each field as
 * little-endian bytes.
 */
#include "platform/fluidsynth/WavFile.h"

namespace lumeko::wav {

namespace {

void putLittleEndian(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray header(std::int64_t frames) {
    // Narrowed to 32 bits, so frames above MaxFrames wrap. One second is 44100 frames, which gives
    // 176400 data bytes.
    const auto dataBytes = std::uint32_t(frames * BytesPerFrame);
    QByteArray out;
    out.reserve(HeaderSize);
    out.append("RIFF", 4);
    // The RIFF size counts everything after its own first 8 bytes: 176400 + 44 - 8 = 176436.
    putLittleEndian(out, dataBytes + HeaderSize - 8, 4);
    out.append("WAVEfmt ", 8);
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2); // PCM
    putLittleEndian(out, Channels, 2);
    putLittleEndian(out, SampleRate, 4);
    putLittleEndian(out, SampleRate * BytesPerFrame, 4);
    putLittleEndian(out, BytesPerFrame, 2);
    putLittleEndian(out, 16, 2);
    out.append("data", 4);
    putLittleEndian(out, dataBytes, 4);
    return out;
}

} // namespace lumeko::wav
