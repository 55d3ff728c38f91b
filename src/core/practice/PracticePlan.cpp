/*
 * Turns a song and the practice options into one run's timeline: the steps to expect with their
 * times, and the accompaniment, count-in and metronome clicks to play. A song time becomes run
 * time by shifting it to the run's first step, stretching it by the speed and adding the count-in.
 * The sounds are gathered unordered and sorted once at the end.
 */
#include "core/practice/PracticePlan.h"

#include "core/midi/ShortMessage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumeko {

namespace {

constexpr int BeatsWhenTheBarIsUnknown = 4;
constexpr double ClickSeconds = 0.05;

void addClick(MessageSchedule& sounds, double seconds, bool accent) {
    sounds.push_back({seconds, midi::noteOn(MetronomeChannel, ClickNote,
                                            accent ? AccentVelocity : ClickVelocity)});
    sounds.push_back({seconds + ClickSeconds, midi::noteOff(MetronomeChannel, ClickNote)});
}

bool isNote(std::uint32_t message) {
    const int kind = midi::kindOf(message);
    return kind == midi::NoteOn || kind == midi::NoteOff;
}

} // namespace

PracticeRun planPracticeRun(const PracticeSong& song, const PracticeOptions& options,
                            bool loopPass) {
    PracticeRun run;
    if (song.steps.empty())
        return run;
    // A speed of 50% gives a scale of 2, which doubles every gap; the clamp keeps the divisor
    // within 25..150.
    const double scale =
        100.0 / std::clamp(options.speedPercent, LowestPracticeSpeed, HighestPracticeSpeed);
    std::size_t first = 0;
    std::size_t last = song.steps.size() - 1;
    if (loopPass && options.loop) {
        // Steps count from 1 in the options and lastStep is clamped to at least firstStep, so a
        // loop always has a step: with 10 steps and a loop 3..5, first is 2 and last is 4.
        first = std::size_t(std::clamp(options.loop->firstStep, 1, int(last) + 1) - 1);
        last = std::size_t(std::clamp(options.loop->lastStep, int(first) + 1, int(last) + 1) - 1);
    }
    // The song's time where the run's part of it begins.
    const double from = first == 0 ? 0.0 : song.steps[first].seconds;
    const double to = last + 1 < song.steps.size() ? song.steps[last + 1].seconds
                                                   : std::numeric_limits<double>::infinity();

    const SongBeats beats =
        song.beats.value_or(SongBeats{60.0 / std::clamp(options.beatsPerMinute, 20, 300), 0});
    const double beat = beats.beatSeconds * scale;
    const int beatsPerBar = beats.beatsPerBar > 0 ? beats.beatsPerBar : BeatsWhenTheBarIsUnknown;
    const bool inTime = options.mode == PracticeMode::InTime;
    run.countInSeconds = inTime && options.countIn ? beat * beatsPerBar : 0.0;
    // Times before from land at the count-in's end, so the settings kept from before a loop sound
    // at its start.
    const auto runTime = [&](double songSeconds) {
        return run.countInSeconds + std::max(0.0, songSeconds - from) * scale;
    };

    for (std::size_t step = first; step <= last; ++step) {
        run.steps.push_back(song.steps[step].keys);
        run.stepSeconds.push_back(runTime(song.steps[step].seconds));
        run.songSeconds.push_back(song.steps[step].seconds);
    }
    for (const ScheduledMessage& message : song.accompaniment) {
        // Before the run's part: only what sets the sound; after it: nothing.
        if (message.seconds >= to || (message.seconds < from && isNote(message.message)))
            continue;
        run.sounds.push_back({runTime(message.seconds), message.message});
    }
    // With 4 beats of 0.6 s the clicks fall at 1.8, 1.2, 0.6 and 0 s. Only the click at 0 s is
    // accented, and only when the bar is known; with no count-in there are no clicks.
    for (int click = 1; click <= int(std::lround(run.countInSeconds / beat)); ++click)
        addClick(run.sounds, run.countInSeconds - click * beat,
                 beats.beatsPerBar > 0 && (beatsPerBar - click) % beatsPerBar == 0);
    if (options.metronome) {
        const double end = std::isinf(to) ? song.steps.back().seconds : to;
        // The beats of the song from the first at or after the run's start.
        const long firstBeat = long(std::ceil(from / beats.beatSeconds - 1e-9));
        // The epsilon keeps a start lying exactly on a beat from being pushed to the next beat by
        // rounding. Bars count from the song's start.
        for (long n = firstBeat; n * beats.beatSeconds <= end + 1e-9; ++n)
            addClick(run.sounds, runTime(n * beats.beatSeconds),
                     beats.beatsPerBar > 0 && n % beats.beatsPerBar == 0);
    }
    std::stable_sort(run.sounds.begin(), run.sounds.end(),
                     [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    return run;
}

} // namespace lumeko
