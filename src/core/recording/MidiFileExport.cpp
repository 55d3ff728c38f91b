#include "core/recording/MidiFileExport.h"

#include "core/midi/ShortMessage.h"
#include "core/recording/SaveFile.h"

#include <QCoreApplication>

namespace lumeko::exporting {

namespace {

void putBigEndian(QByteArray& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

// A variable-length quantity: seven bits a byte, most significant first, the high bit set
// on all bytes but the last.
void putVariableLength(QByteArray& out, std::uint32_t value) {
    char bytes[4];
    int count = 0;
    do {
        bytes[count++] = char(value & 0x7F);
        value >>= 7;
    } while (value != 0 && count < 4);
    while (count > 1)
        out.append(char(bytes[--count] | 0x80));
    out.append(bytes[0]);
}

void putMessage(QByteArray& out, std::uint32_t message) {
    out.append(char(midi::statusOf(message)));
    out.append(char(midi::data1Of(message)));
    // Program change carries one data byte only.
    if (midi::kindOf(message) != midi::ProgramChange)
        out.append(char(midi::data2Of(message)));
}

} // namespace

std::optional<QString> midiFileProblem(const Performance& performance) {
    // Ticks never decrease, so no gap between messages is longer than the whole.
    if (performance.endTick > MaxDeltaTicks)
        return QCoreApplication::translate("MidiFileExport",
                                           "录制太长（超过77小时），无法导出为MIDI文件。");
    return std::nullopt;
}

QByteArray standardMidiFile(const Performance& performance) {
    QByteArray track;
    track.reserve(qsizetype(performance.messages.size()) * 4 + 16);
    // Tempo: a quarter note every 0.5 s.
    track.append("\x00\xFF\x51\x03", 4);
    putBigEndian(track, MicrosecondsPerQuarter, 3);

    std::int64_t previous = 0;
    for (const TimedMessage& timed : performance.messages) {
        putVariableLength(track, std::uint32_t(timed.tick - previous));
        previous = timed.tick;
        putMessage(track, timed.message);
    }
    putVariableLength(track, std::uint32_t(performance.endTick - previous));
    track.append("\xFF\x2F\x00", 3);

    QByteArray file;
    file.reserve(track.size() + 22);
    file.append("MThd", 4);
    putBigEndian(file, 6, 4);
    putBigEndian(file, 0, 2); // format 0
    putBigEndian(file, 1, 2); // one track
    putBigEndian(file, TicksPerQuarter, 2);
    file.append("MTrk", 4);
    putBigEndian(file, std::uint32_t(track.size()), 4);
    file.append(track);
    return file;
}

bool writeMidiFile(const QString& path, const Performance& performance, QString* error) {
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (const auto problem = midiFileProblem(performance))
        return fail(*problem);
    return saveFile(path, standardMidiFile(performance), ReadOnlyFolder::WriteDirectly, error);
}

} // namespace lumeko::exporting
