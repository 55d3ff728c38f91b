// Timing accuracy of the player alone: the real Player on the system clock and the precise
// wake-up timer, in an event loop of its own, playing 2000 events with gaps of 5 to 25 ms
// into keys that only note the time. Each event is late by (its firing time - the previous
// event's firing time - its gap). Prints the median, 90th and 99th percentile, the largest
// lateness and the total drift at the end. bench/player_timing.py measures the same in the
// real program from its MIDI log, with the note engine and the synthesizer in the way.
#include "core/recording/KeyPlayer.h"
#include "core/recording/Player.h"
#include "platform/qt/PreciseWakeUpTimer.h"
#include "platform/qt/SystemClock.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace lumeko;
using Clock = std::chrono::steady_clock;

class TimedKeys final : public KeyPlayer {
public:
    void pressKey(int) override { fired.push_back(Clock::now()); }
    void releaseAllKeys(ReleaseReport) override { fired.push_back(Clock::now()); }
    void pressNote(int, int) override { fired.push_back(Clock::now()); }
    void releaseNote(int) override { fired.push_back(Clock::now()); }
    void releaseEverything() override {}

    std::vector<Clock::time_point> fired;
};

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::size_t(share * double(values.size() - 1) + 0.5)];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 2000;

    QRandomGenerator random(4);
    Recording events;
    for (int i = 0; i < count; ++i)
        events.push_back({float(random.bounded(5, 26)) / 1000.0f,
                          i % 2 ? KeyAction::releaseAll() : KeyAction::press(0)});

    SystemClock clock;
    PreciseWakeUpTimer timer;
    TimedKeys keys;
    Player player(clock, timer, keys, [] { return false; });
    QObject::connect(&player, &Player::finished, &app, &QCoreApplication::quit);
    player.start(events);
    app.exec();

    std::vector<double> late;
    double gaps = 0;
    for (std::size_t i = 1; i < keys.fired.size(); ++i) {
        const double took =
            std::chrono::duration<double, std::milli>(keys.fired[i] - keys.fired[i - 1]).count();
        late.push_back(took - double(events[i].gap) * 1e3);
        gaps += double(events[i].gap) * 1e3;
    }
    const double played =
        std::chrono::duration<double, std::milli>(keys.fired.back() - keys.fired.front()).count();
    std::printf("player alone, %d events, gaps 5-25 ms, %.2f s of playback\n", count, played / 1e3);
    std::printf("  late by: median %.3f ms, 90th percentile %.3f ms, 99th percentile %.3f ms, "
                "largest %.3f ms\n",
                percentile(late, 0.5), percentile(late, 0.9), percentile(late, 0.99),
                *std::max_element(late.begin(), late.end()));
    std::printf("  events more than 1 ms late: %ld of %zu\n",
                long(std::count_if(late.begin(), late.end(), [](double x) { return x > 1.0; })),
                late.size());
    std::printf("  total drift at the end: %.1f ms\n", played - gaps);
    return 0;
}
