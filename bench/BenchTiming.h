#pragma once

// What the file benches share: timing a piece of work over several runs, writing the files
// they read, and a random recording to read or write.
#include "core/recording/Recording.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace lumeko::bench {

// In milliseconds: on a busy machine the CPU time is the steadier figure.
struct Figures {
    double median;
    double fastest;
    double cpuMedian;
};

inline double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

inline Figures time(int runs, const std::function<void()>& work) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int run = 0; run < runs; ++run) {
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

inline void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Presses of random keys after random gaps of up to 2 s, each followed by a release; the
// same every time.
inline Recording randomRecording(int count) {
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

} // namespace lumeko::bench
