// Reading and writing recording files: a 99999-line numbered score (a bar of four notes a
// line), a 99999-line note-name file as the writer makes them (four events a line), and
// writing a 100000-event recording. Prints, over several runs, the median and the fastest
// wall-clock time and the median CPU time of the thread, in milliseconds: on a busy machine
// the CPU time is the steadier figure. Run the release build.
#include "core/recording/GbkText.h"
#include "core/recording/RecordingFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

using namespace lumeko;

constexpr int Runs = 15;

struct Figures {
    double median;
    double fastest;
    double cpuMedian;
};

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

Figures time(const std::function<void()>& work) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        const double cpuStart = threadCpuMs();
        timer.start();
        work();
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(threadCpuMs() - cpuStart);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], wall.front(), cpu[cpu.size() / 2]};
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

Recording randomRecording(int count) {
    QRandomGenerator random(2024);
    Recording events;
    events.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const bool release = i % 2 == 1;
        events.push_back(
            {float(random.bounded(2000)) / 1000.0f,
             release ? KeyAction::releaseAll() : KeyAction::press(random.bounded(44))});
    }
    return events;
}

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
    put(scorePath, *gbk::encode(numberedScore(MaxRecordingFileLines)));
    std::size_t scoreEvents = 0;
    const Figures score = time([&] { scoreEvents = readRecordingFile(scorePath)->size(); });
    report("read a 99999-line numbered score", scoreEvents, QFile(scorePath).size(), score);

    // The writer puts four events on a line: 399996 events fill 99999 lines.
    const QString namesPath = dir.filePath(QStringLiteral("names.vrk"));
    writeRecordingFile(namesPath, randomRecording(4 * (MaxRecordingFileLines - 1)));
    std::size_t nameEvents = 0;
    const Figures names = time([&] { nameEvents = readRecordingFile(namesPath)->size(); });
    report("read a 99999-line note-name file", nameEvents, QFile(namesPath).size(), names);

    const Recording recording = randomRecording(100000);
    const QString writePath = dir.filePath(QStringLiteral("written.vrk"));
    const Figures written = time([&] { writeRecordingFile(writePath, recording); });
    report("write a 100000-event recording", recording.size(), QFile(writePath).size(), written);
    return 0;
}
