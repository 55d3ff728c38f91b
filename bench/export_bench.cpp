// Export figures: a 10-minute recording written as a MIDI file and rendered as WAV audio.
//
// Usage: export_bench [SOUNDFONT...]   (default: the SoundFont the program finds, and
// TimGM6mb when installed). Build in Release for meaningful figures.

#include "core/midi/ChannelSettings.h"
#include "core/recording/MidiFileExport.h"
#include "platform/fluidsynth/OfflineRenderer.h"
#include "platform/fluidsynth/SoundFontSearch.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace lumeko;
using namespace lumeko::exporting;

namespace {

constexpr double RecordingSeconds = 600.0;
constexpr int MidiRuns = 21;

struct Workload {
    const char* name;
    double period; // seconds from one press to the next
    double held;   // seconds each key is held
};

// Ten minutes of presses up and down the keyboard, each with its release.
Recording tenMinutes(const Workload& workload) {
    Recording recording;
    const int presses = int(RecordingSeconds / workload.period);
    for (int i = 0; i < presses; ++i) {
        recording.push_back(
            {float(workload.period - workload.held), KeyAction::press((i * 7) % 44)});
        recording.push_back({float(workload.held), KeyAction::releaseAll()});
    }
    return recording;
}

// The program's start: Major 7th, octave 0, channel 0 with program 9.
SoundSnapshot startSound() {
    SoundSnapshot sound;
    sound.preset = defaultChannels()[0];
    sound.preset.program = 9;
    return sound;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const SoundSnapshot sound = startSound();
    const Workload workloads[] = {
        {"melody: a chord every 0.5 s, held 0.4 s", 0.5, 0.4},
        {"dense: a chord every 0.25 s, held 0.2 s", 0.25, 0.2},
    };

    QStringList fonts;
    for (int i = 1; i < argc; ++i)
        fonts << QString::fromLocal8Bit(argv[i]);
    if (fonts.isEmpty()) {
        fonts << SoundFontSearch::forProgram({}, QCoreApplication::applicationDirPath())
                     .candidates()
                     .value(0);
        const QString small = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
        if (QFile::exists(small) && !fonts.contains(small))
            fonts << small;
    }

    std::printf("10-minute recordings at the start settings (Major 7th, program 9)\n");
    for (const Workload& workload : workloads) {
        const Recording recording = tenMinutes(workload);
        std::printf("\n%s (%zu events)\n", workload.name, recording.size());

        // MIDI: from the event list to the file on disk, as the menu entry does it.
        const QString midiPath = dir.filePath(QStringLiteral("take.mid"));
        std::vector<double> runs;
        std::vector<double> cpuRuns;
        for (int i = 0; i < MidiRuns; ++i) {
            const std::clock_t cpuStart = std::clock();
            const auto start = std::chrono::steady_clock::now();
            if (!writeMidiFile(midiPath, performRecording(recording, sound))) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(midiPath));
                return 1;
            }
            runs.push_back(secondsSince(start));
            cpuRuns.push_back(double(std::clock() - cpuStart) / CLOCKS_PER_SEC);
        }
        std::printf("  MIDI export: median %.2f ms (CPU %.2f ms), slowest %.2f ms of %d runs "
                    "(aim: < 50 ms); %lld bytes\n",
                    median(runs) * 1000, median(cpuRuns) * 1000,
                    *std::max_element(runs.begin(), runs.end()) * 1000, MidiRuns,
                    QFileInfo(midiPath).size());

        // WAV: a fresh renderer each time, so reading the SoundFont is part of the figure.
        const Performance performance = performRecording(recording, sound);
        const QString wavPath = dir.filePath(QStringLiteral("take.wav"));
        for (const QString& font : fonts) {
            const std::clock_t cpuStart = std::clock();
            const auto start = std::chrono::steady_clock::now();
            OfflineRenderer renderer(font);
            QString error;
            if (renderer.writeWavFile(wavPath, performance, {}, &error) !=
                AudioRenderer::Result::Written) {
                std::fprintf(stderr, "cannot render with %s: %s\n", qPrintable(font),
                             qPrintable(error));
                return 1;
            }
            const double took = secondsSince(start);
            const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
            const double soundSeconds = double(OfflineRenderer::frameCount(performance)) / 44100.0;
            // CPU: all threads together; above the wall time when the voices ran on
            // several cores, far below it when other programs had the cores.
            std::printf("  WAV export (%s): %.2f s (CPU %.2f s) for %.1f s of sound = %.0fx real "
                        "time (aim: >= 50x); %.1f MB\n",
                        qPrintable(QFileInfo(font).fileName()), took, cpu, soundSeconds,
                        soundSeconds / took, double(QFileInfo(wavPath).size()) / 1e6);
        }
    }
    return 0;
}
