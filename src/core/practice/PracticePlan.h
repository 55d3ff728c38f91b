#pragma once

#include "core/midi/ScheduledMessage.h"
#include "core/practice/PracticeOptions.h"
#include "core/practice/PracticeSession.h"

#include <QString>

#include <optional>
#include <vector>

// What a practice run plays and expects: its steps with their times, and what sounds
// beside them (the accompaniment, the metronome and the count-in), all on the run's own
// timeline, which starts with the count-in.
namespace lumeko {

// The beat of a song: constant, from its start.
struct SongBeats {
    double beatSeconds = 0.6;
    int beatsPerBar = 0; // 0 when the bar is not known: no accent
};

// A song to practise, at its own speed.
struct PracticeSong {
    QString name; // as the history shows it
    QString key;  // songKey() of its events: where the history keeps it
    std::vector<TimedPracticeStep> steps;
    MessageSchedule accompaniment;
    std::optional<SongBeats> beats; // nothing: the options' beatsPerMinute
};

struct PracticeRun {
    std::vector<PracticeStep> steps;
    std::vector<double> stepSeconds; // from the run's start
    std::vector<double> songSeconds; // the same steps' times in the song itself
    MessageSchedule sounds;          // accompaniment and clicks, by time
    double countInSeconds = 0.0;
};

// The metronome's click: side stick on the percussion channel, the first beat of a bar
// louder.
inline constexpr int ClickNote = 37;
inline constexpr int ClickVelocity = 80;
inline constexpr int AccentVelocity = 127;
inline constexpr int MetronomeChannel = 9;

// The run of the whole song, or of the options' loop when loopPass is set. Times are scaled
// by the speed; a loop's run starts at its first step (the accompaniment's programs and
// controllers from before it are sent at the start). The count-in is one bar (four beats
// when the bar is not known) before a practice in time, with clicks whether the metronome
// is on or not.
PracticeRun planPracticeRun(const PracticeSong& song, const PracticeOptions& options,
                            bool loopPass);

} // namespace lumeko
