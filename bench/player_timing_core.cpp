// Timing accuracy of the player alone: the real Player on the system clock and the precise
// wake-up timer, in an event loop of its own, playing 2000 events with gaps of 5 to 25 ms
// into keys that only note the time. Each event is late by (its firing time - the previous
// event's firing time - its gap). Prints the median, 90th and 99th percentile, the largest
// lateness and the total drift at the end; then the same keyboard events with a song's
// accompaniment merged in (as many messages again, at times of their own between the
// events), each item late by its firing time - the previous item's - their distance in
// time. bench/player_timing.py measures the same in the
// real program from its MIDI log, with the note engine and the synthesizer in the way.
#include "core/midi/AccompanimentVoices.h"
#include "core/midi/MidiOutput.h"
#include "core/recording/KeyPlayer.h"
#include "core/recording/Player.h"
#include "platform/qt/PreciseWakeUpTimer.h"
#include "platform/qt/SystemClock.h"

#include "TimedMidiPort.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace lumeko;
using bench::NoMessageBoxes;
using bench::Steady;
using bench::TimedDevices;

class TimedKeys final : public KeyPlayer {
public:
    explicit TimedKeys(std::vector<Steady::time_point>& fired)
        : fired_(fired) {}
    void pressKey(int) override { fired_.push_back(Steady::now()); }
    void releaseAllKeys(ReleaseReport) override { fired_.push_back(Steady::now()); }
    void pressNote(int, int) override { fired_.push_back(Steady::now()); }
    void releaseNote(int) override { fired_.push_back(Steady::now()); }
    void releaseEverything() override {}

private:
    std::vector<Steady::time_point>& fired_;
};

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::size_t(share * double(values.size() - 1) + 0.5)];
}

// Prints how late each fired item was, from the previous item's firing and their distance
// in time (times: seconds from the start of the run).
void report(const char* subject, const std::vector<Steady::time_point>& fired,
            const std::vector<double>& times) {
    std::vector<double> late;
    for (std::size_t i = 1; i < fired.size() && i < times.size(); ++i) {
        const double took =
            std::chrono::duration<double, std::milli>(fired[i] - fired[i - 1]).count();
        late.push_back(took - (times[i] - times[i - 1]) * 1e3);
    }
    const double played =
        std::chrono::duration<double, std::milli>(fired.back() - fired.front()).count();
    std::printf("%s, %zu items, %.2f s of playback\n", subject, fired.size(), played / 1e3);
    std::printf("  late by: median %.3f ms, 90th percentile %.3f ms, 99th percentile %.3f ms, "
                "largest %.3f ms\n",
                percentile(late, 0.5), percentile(late, 0.9), percentile(late, 0.99),
                *std::max_element(late.begin(), late.end()));
    std::printf("  items more than 1 ms late: %ld of %zu\n",
                long(std::count_if(late.begin(), late.end(), [](double x) { return x > 1.0; })),
                late.size());
    std::printf("  total drift at the end: %.1f ms\n",
                played - (times[fired.size() - 1] - times.front()) * 1e3);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 2000;

    QRandomGenerator random(4);
    Recording events;
    std::vector<double> eventTimes;
    double time = 0;
    for (int i = 0; i < count; ++i) {
        const float gap = float(random.bounded(5, 26)) / 1000.0f;
        events.push_back({gap, i % 2 ? KeyAction::releaseAll() : KeyAction::press(0)});
        time += double(gap);
        eventTimes.push_back(time);
    }
    // The accompaniment: a note-on and its note-off between each two events of the keys.
    MessageSchedule accompaniment;
    for (std::size_t i = 0; i + 1 < eventTimes.size(); i += 2) {
        const double between = (eventTimes[i] + eventTimes[i + 1]) / 2;
        accompaniment.push_back({between, 0x00643c91});
        accompaniment.push_back({eventTimes[i + 1] + 0.002, 0x00003c81});
    }

    SystemClock clock;
    PreciseWakeUpTimer timer;
    std::vector<Steady::time_point> fired;
    TimedKeys keys(fired);
    NoMessageBoxes messages;
    TimedDevices devices([&fired](std::uint32_t, Steady::time_point at) { fired.push_back(at); });
    MidiOutput output(devices, messages);
    output.openMidiOut();
    AccompanimentVoices voices(output);
    Player player(clock, timer, keys, [] { return false; });
    QObject::connect(&player, &Player::finished, &app, &QCoreApplication::quit);

    player.start(events);
    app.exec();
    report("player alone (reference), gaps 5-25 ms", fired, eventTimes);

    // The keyboard's events and the accompaniment's messages, by time, as the run fires them.
    std::vector<double> allTimes = eventTimes;
    for (const auto& message : accompaniment)
        allTimes.push_back(message.seconds);
    std::stable_sort(allTimes.begin(), allTimes.end());
    fired.clear();
    player.setAccompanimentVoices(&voices);
    player.start(events, accompaniment);
    app.exec();
    fired.resize(std::min(fired.size(), allTimes.size())); // the end's silence is no item
    report("player with an accompaniment merged in", fired, allTimes);
    return 0;
}
