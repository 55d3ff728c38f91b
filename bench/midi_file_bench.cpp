// Reading a 150 KB, 10-track Standard MIDI File, listing its parts and fitting each part
// onto the keys (the goal: 20 ms for the three together), beside two references: a plain
// read of the same bytes, and the recording reader on a .vrk file of about the same size.
// The bench writes its files itself. Prints, over several runs, the median and the fastest
// wall-clock time and the median CPU time of the thread, in milliseconds. Run the release
// build.
#include "BenchTiming.h"
#include "core/recording/RecordingFile.h"
#include "core/song/KeyboardFit.h"
#include "core/song/MidiFileReader.h"
#include "core/song/SongParts.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace lumeko;
using bench::Figures;

constexpr int Runs = 25;
constexpr int Tracks = 10;
constexpr qsizetype FileBytes = 150 * 1024;

QByteArray bigEndian(quint32 value, int count) {
    QByteArray result;
    for (int i = count - 1; i >= 0; --i)
        result.append(char((value >> (8 * i)) & 0xff));
    return result;
}

QByteArray variableLength(quint32 value) {
    QByteArray result(1, char(value & 0x7f));
    while (value >>= 7)
        result.prepend(char(0x80 | (value & 0x7f)));
    return result;
}

// A format 1 file: a tempo map in the first track, then tracks of two-note chords and single
// notes on their own channel (the last on the drums), in running status, until the file
// holds FileBytes.
QByteArray generatedSong() {
    QRandomGenerator random(22);
    const QByteArray tempoTrack = QByteArray("\x00\xff\x51\x03\x07\xa1\x20", 7) +
                                  QByteArray("\x83\x60\xff\x51\x03\x06\x1a\x80", 8) +
                                  QByteArray("\x00\xff\x2f\x00", 4);
    QByteArray file = "MThd" + bigEndian(6, 4) + bigEndian(1, 2) + bigEndian(Tracks, 2) +
                      bigEndian(480, 2) + "MTrk" + bigEndian(quint32(tempoTrack.size()), 4) +
                      tempoTrack;
    const qsizetype perTrack = (FileBytes - file.size()) / (Tracks - 1) - 8;
    for (int track = 1; track < Tracks; ++track) {
        const int channel = track == Tracks - 1 ? 9 : track - 1;
        QByteArray events = QByteArray("\x00\xff\x03\x05Track", 9) + QByteArray(1, char(0)) +
                            QByteArray(1, char(0xc0 | channel)) + QByteArray(1, char(track * 8));
        events += QByteArray(1, char(0)) + QByteArray(1, char(0x90 | channel));
        bool first = true;
        while (events.size() < perTrack - 16) {
            const int note = 24 + int(random.bounded(80));
            const bool chord = random.bounded(3) == 0;
            if (!first)
                events += variableLength(quint32(random.bounded(240)));
            first = false;
            events += char(note);
            events += char(64 + random.bounded(63));
            if (chord)
                events += QByteArray(1, char(0)) + char(note + 4) + char(80);
            events += variableLength(quint32(60 + random.bounded(400)));
            events += char(note);
            events += char(0);
            if (chord)
                events += QByteArray(1, char(0)) + char(note + 4) + char(0);
        }
        events += QByteArray("\x00\xff\x2f\x00", 4);
        file += "MTrk" + bigEndian(quint32(events.size()), 4) + events;
    }
    return file;
}

void report(const char* what, qint64 bytes, Figures figures) {
    std::printf("%-44s %5.0f KB  wall median %6.2f ms, fastest %6.2f ms;  CPU median %6.2f ms\n",
                what, double(bytes) / 1024.0, figures.median, figures.fastest, figures.cpuMedian);
}

} // namespace

int main() {
    QTemporaryDir dir;
    const QString midiPath = dir.filePath(QStringLiteral("song.mid"));
    bench::put(midiPath, generatedSong());
    const qint64 midiBytes = QFile(midiPath).size();

    std::size_t notes = 0;
    std::size_t events = 0;
    std::size_t partCount = 0;
    const Figures all = bench::time(Runs, [&] {
        const auto midiSong = song::readMidiFile(midiPath);
        const auto parts = song::songParts(*midiSong);
        partCount = parts.size();
        notes = 0;
        events = 0;
        for (const auto& part : parts) {
            if (part.percussion)
                continue;
            const auto fitted =
                song::fitNotes(song::timedNotes(*midiSong, song::partNotes(*midiSong, part)), {});
            notes += fitted.keyNotes.size();
            events += fitted.events.size();
        }
    });
    const Figures reading = bench::time(Runs, [&] { song::readMidiFile(midiPath); });
    const auto midiSong = song::readMidiFile(midiPath);
    const Figures listing = bench::time(Runs, [&] { song::songParts(*midiSong); });

    const Figures copy = bench::time(Runs, [&] {
        QFile file(midiPath);
        if (file.open(QIODevice::ReadOnly))
            file.readAll();
    });
    // About 13 bytes an event in a .vrk file.
    const QString vrkPath = dir.filePath(QStringLiteral("similar.vrk"));
    writeRecordingFile(vrkPath, bench::randomRecording(int(midiBytes / 13)));
    const Figures vrk = bench::time(Runs, [&] { readRecordingFile(vrkPath); });

    std::printf("%zu parts, %zu notes fitted into %zu events\n", partCount, notes, events);
    report("read, list parts and fit every part", midiBytes, all);
    report("  read alone", midiBytes, reading);
    report("  list parts alone", midiBytes, listing);
    report("reference: plain read of the same bytes", midiBytes, copy);
    report("reference: recording reader on a .vrk file", QFile(vrkPath).size(), vrk);
    return 0;
}
