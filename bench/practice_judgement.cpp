// How much a practice in time adds to the player's own timing: the real note engine and
// practice commands on the system clock, 400 steps a quarter of a second apart, each key
// pressed from a precise wake-up at a random offset of up to ±40 ms from its step's time.
// For each step the offset the practice judged (its clock read when the press reached it) is
// compared with the offset of the key's note-on as the MIDI port received it: the error is
// what the program's own delay adds to the player's. Printed side by side with the offsets
// themselves, the reference the error should be small against (goal: median error ≤ 1 ms).
#include "core/keyboard/NoteEngine.h"
#include "core/midi/MidiOutput.h"
#include "core/practice/PracticeCommands.h"
#include "core/system/FileDialogs.h"
#include "platform/qt/PreciseWakeUpTimer.h"
#include "platform/qt/SystemClock.h"

#include "TimedMidiPort.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace lumeko;
using bench::NoMessageBoxes;
using bench::Steady;
using bench::TimedDevices;

class NoFileDialogs final : public FileDialogs {
public:
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::size_t(share * double(values.size() - 1) + 0.5)];
}

void print(const char* what, const std::vector<double>& values) {
    std::printf("  %-44s median %7.3f ms, 90th %7.3f ms, 99th %7.3f ms, largest %7.3f ms\n", what,
                percentile(values, 0.5), percentile(values, 0.9), percentile(values, 0.99),
                *std::max_element(values.begin(), values.end()));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    constexpr int Steps = 400;
    constexpr double Spacing = 0.25;

    std::vector<Steady::time_point> noteOns;
    TimedDevices devices([&noteOns](std::uint32_t message, Steady::time_point at) {
        if ((message & 0xF0) == 0x90 && (message >> 16) != 0)
            noteOns.push_back(at);
    });
    NoMessageBoxes messages;
    NoFileDialogs dialogs;
    MidiOutput output(devices, messages);
    output.openMidiOut();
    NoteEngine engine(output, [] { return SoundSelection{}; }); // single notes
    SystemClock clock;
    PracticeCommands commands(clock, dialogs, messages, QString());
    QObject::connect(&engine, &NoteEngine::keyPressed, &commands, &PracticeCommands::keyPressed);

    PracticeSong song;
    for (int i = 0; i < Steps; ++i)
        song.steps.push_back({{12 + 2 * (i % 2)}, Spacing * (i + 1)});
    commands.setOptions({.mode = PracticeMode::InTime, .countIn = false});

    QRandomGenerator random(7);
    std::vector<double> pressAt; // seconds after the start
    for (int i = 0; i < Steps; ++i)
        pressAt.push_back(Spacing * (i + 1) + (random.bounded(81) - 40) / 1000.0);

    PreciseWakeUpTimer timer;
    std::size_t next = 0;
    // The song starts while startSong() runs: between these two readings; the midpoint is
    // taken, and half the gap is how well the start is known.
    const Steady::time_point before = Steady::now();
    commands.startSong(song);
    const Steady::time_point after = Steady::now();
    const Steady::time_point start = before + (after - before) / 2;
    timer.setHandler([&] {
        const int key = 12 + 2 * int(next % 2);
        engine.pressKey(key);
        engine.releaseKey(key);
        if (++next == pressAt.size()) {
            QCoreApplication::quit();
            return;
        }
        const auto due = start + std::chrono::duration_cast<Steady::duration>(
                                     std::chrono::duration<double>(pressAt[next]));
        timer.start(std::max(Steady::duration::zero(), due - Steady::now()));
    });
    timer.start(std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(pressAt[0]) - (Steady::now() - start)));
    app.exec();

    const auto& judged = commands.session()->offsets();
    std::vector<double> errors;
    std::vector<double> offsets;
    for (std::size_t i = 0; i < judged.size() && i < noteOns.size(); ++i) {
        const double heard =
            std::chrono::duration<double>(noteOns[i] - start).count() - Spacing * double(i + 1);
        offsets.push_back(std::abs(heard) * 1e3);
        errors.push_back(std::abs(judged[i] - heard) * 1e3);
    }
    std::printf("practice in time, %d steps %.2f s apart, keys at up to ±40 ms, %zu judged; "
                "the start known to ±%.3f ms\n",
                Steps, Spacing, judged.size(),
                std::chrono::duration<double, std::milli>(after - before).count() / 2);
    print("the keys' offsets at the MIDI port (reference)", offsets);
    print("judged offset - the note-on's offset", errors);
    return 0;
}
