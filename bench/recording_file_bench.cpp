// Reading and writing recording files: a 99999-line numbered score (a bar of four notes a
// line), a 99999-line note-name file as the writer makes them (four events a line), and
// writing a 100000-event recording. Prints, over several runs, the median and the fastest
// wall-clock time and the median CPU time of the thread, in milliseconds: on a busy machine
// the CPU time is the steadier figure. Run the release build.
#include "BenchTiming.h"
#include "core/recording/GbkText.h"
#include "core/recording/RecordingFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace lumeko;
using bench::Figures;

constexpr int Runs = 15;

QString numberedScore(int lines) {
    static const char* const notes[] = {"1", "2", "3", "4", "5", "6", "7", "1+", "5-", "#4", "0"};
    QRandomGenerator random(7);
    QString text = QStringLiteral("简谱倍数:0.5\r\n音符比例:0.8\r\n音符最长:2\r\n");
    for (int line = 4; line <= lines; ++line) {
        for (int item = 0; item < 4; ++item) {
            if (item > 0)
                text += QLatin1Char('|');
            text += QString::fromLatin1(notes[random.bounded(11)]) + QLatin1Char(',') +
                    QString::number(0.25 * (1 + random.bounded(4)));
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

void report(const char* what, std::size_t events, qint64 bytes, Figures figures) {
    std::printf("%-36s %7zu events %7.0f KB  wall median %6.1f ms, fastest %6.1f ms;"
                "  CPU median %6.1f ms\n",
                what, events, double(bytes) / 1024.0, figures.median, figures.fastest,
                figures.cpuMedian);
}

} // namespace

int main() {
    QTemporaryDir dir;

    const QString scorePath = dir.filePath(QStringLiteral("score.vrk"));
    bench::put(scorePath, *gbk::encode(numberedScore(MaxRecordingFileLines)));
    std::size_t scoreEvents = 0;
    const Figures score =
        bench::time(Runs, [&] { scoreEvents = readRecordingFile(scorePath)->size(); });
    report("read a 99999-line numbered score", scoreEvents, QFile(scorePath).size(), score);

    // The writer puts four events on a line: 399996 events fill 99999 lines.
    const QString namesPath = dir.filePath(QStringLiteral("names.vrk"));
    writeRecordingFile(namesPath, bench::randomRecording(4 * (MaxRecordingFileLines - 1)));
    std::size_t nameEvents = 0;
    const Figures names =
        bench::time(Runs, [&] { nameEvents = readRecordingFile(namesPath)->size(); });
    report("read a 99999-line note-name file", nameEvents, QFile(namesPath).size(), names);

    const Recording recording = bench::randomRecording(100000);
    const QString writePath = dir.filePath(QStringLiteral("written.vrk"));
    const Figures written = bench::time(Runs, [&] { writeRecordingFile(writePath, recording); });
    report("write a 100000-event recording", recording.size(), QFile(writePath).size(), written);
    return 0;
}
