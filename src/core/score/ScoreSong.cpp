/*
 * Builds the score window's songs from three sources: recorded key events, numbered scores and
 * notes of a MIDI file. Each source's timing becomes seconds from the song's start; recorded gaps
 * are summed by eventTimes, and MIDI ticks go through SongClock. Numbered scores, and MIDI files
 * timed in ticks per quarter, also get sixteenth positions that the layout can bar. Recordings and
 * MIDI notes pass through sortNotes at the end, while a numbered score's notes keep the order of
 * its items.
 */
#include "core/score/ScoreSong.h"

#include <algorithm>
#include <cmath>

namespace lumeko::score {

namespace {

// A stable sort, so notes with equal start and pitch keep the order they were added in.
void sortNotes(std::vector<ScoreNote>& notes) {
    std::stable_sort(notes.begin(), notes.end(), [](const ScoreNote& a, const ScoreNote& b) {
        if (a.start != b.start)
            return a.start < b.start;
        return a.note < b.note;
    });
}

// Seconds from the start of each event, added up as the player adds them.
std::vector<double> eventTimes(const Recording& events) {
    std::vector<double> times;
    times.reserve(events.size());
    double time = 0.0;
    for (const RecordingEvent& event : events) {
        // A time is taken after its gap is added, so the first event sits at its own gap and not
        // at zero: gaps 0.5 and 0.25 give times 0.5 and 0.75.
        time += event.gap;
        times.push_back(time);
    }
    return times;
}

} // namespace

int tonicOfSharps(int sharps) {
    // Each sharp raises the major key by a fifth, seven semitones, and the double modulo folds
    // negatives into 0..11: 2 sharps give 14 % 12 = 2 (D); 1 flat gives -7, then 5 (F).
    return ((sharps * 7) % 12 + 12) % 12;
}

ScoreSong songOfRecording(const Recording& events, const QString& title) {
    ScoreSong song;
    song.title = title;
    const std::vector<double> times = eventTimes(events);
    std::vector<std::size_t> sounding; // indexes into song.notes
    // One release ends every note sounding, so each note lasts until the next release of any kind;
    // a length is never below zero.
    auto endSounding = [&](double time) {
        for (const std::size_t i : sounding)
            song.notes[i].length = std::max(0.0, time - song.notes[i].start);
        sounding.clear();
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        const KeyAction& action = events[i].action;
        if (const auto key = action.pressedKey()) {
            sounding.push_back(song.notes.size());
            // The note sounds at octave 0; its length is 0 until a release sets it, and its
            // sixteenths stay 0 because a recording has no beats.
            song.notes.push_back({LowestKeyNote + *key, times[i], 0.0, 0, 0});
        } else if (action.isReleaseAll() || action.kind == KeyAction::Kind::NoteRelease) {
            endSounding(times[i]);
        }
    }
    // Notes still sounding at the end last until the last event; with no events nothing sounds, so
    // the 0.0 is never used.
    endSounding(times.empty() ? 0.0 : times.back());
    sortNotes(song.notes);
    return song;
}

ScoreSong songOfNumberedScore(const NumberedScore& score, const QString& title) {
    ScoreSong song;
    song.title = title;
    song.beatsKnown = true;
    // A beat is a quarter note here: a beatSeconds of 0.5 gives 120 quarters a minute.
    song.quartersPerMinute = 60.0 / score.beatSeconds;
    const std::vector<double> times = eventTimes(score.events);
    // Beats count from the first item; its times stay those of the events, which
    // following compares with the player's.
    int sixteenth = 0;
    for (const NumberedItem& item : score.items) {
        // The length rounds to whole sixteenths and is at least 1: 0.75 beats gives 3, and 0.1
        // beats (0.4) gives 1. Items without a key are rests; they add no note but still move the
        // position on.
        const int length =
            std::max(1, static_cast<int>(std::lround(item.beats * SixteenthsPerQuarter)));
        if (item.key) {
            // An event index past the recorded events falls back to the song's start.
            const double start = item.event < times.size() ? times[item.event] : 0.0;
            song.notes.push_back({LowestKeyNote + *item.key, start, item.beats * score.beatSeconds,
                                  sixteenth, length});
        }
        sixteenth += length;
    }
    return song;
}

ScoreSong songOfMidiNotes(const song::MidiSong& midi, const std::vector<song::MidiNote>& notes,
                          const QString& title, int tempoPercent) {
    ScoreSong song;
    song.title = title;
    const song::SongClock clock(midi);
    // A tempoPercent below 1 counts as 1; 200 gives speed 2, which halves every time in seconds
    // and doubles the tempo.
    const double speed = std::max(1, tempoPercent) / 100.0;
    // Beats exist only when the division counts ticks per quarter; SMPTE time has none.
    const bool metrical = midi.smpteTicksPerSecond <= 0 && midi.ticksPerQuarter > 0;
    song.beatsKnown = metrical;
    if (!midi.timeSignatures.empty()) {
        // Only the first time and key signatures are used, whatever their tick; the clamp keeps a
        // signature's numbers within 1..32.
        song.beatsPerBar = std::clamp(midi.timeSignatures.front().numerator, 1, 32);
        song.beatUnit = std::clamp(midi.timeSignatures.front().denominator, 1, 32);
    }
    if (!midi.keySignatures.empty())
        song.tonic = tonicOfSharps(midi.keySignatures.front().sharps);
    // Only a tempo set at tick 0 replaces the default 120; 500000 microseconds a quarter gives
    // 120, and 150 percent then makes it 180.
    if (!midi.tempoMap.empty() && midi.tempoMap.front().tick == 0)
        song.quartersPerMinute = 60e6 / midi.tempoMap.front().microsecondsPerQuarter;
    song.quartersPerMinute *= speed;
    // At 480 ticks per quarter a sixteenth is 120 ticks, so a note from tick 240 to 360 starts at
    // sixteenth 2 and lasts 1.
    const double ticksPerSixteenth = metrical ? midi.ticksPerQuarter / 4.0 : 1.0;
    for (const song::MidiNote& note : notes) {
        ScoreNote scoreNote;
        scoreNote.note = note.note;
        scoreNote.start = clock.secondsAt(note.startTick) / speed;
        scoreNote.length =
            (clock.secondsAt(note.endTick) - clock.secondsAt(note.startTick)) / speed;
        if (metrical) {
            const auto start = std::llround(note.startTick / ticksPerSixteenth);
            const auto end = std::llround(note.endTick / ticksPerSixteenth);
            // The start is capped at 2^28 and the length kept within 1..65536, so huge ticks still
            // fit an int and a note of no length still takes one sixteenth.
            scoreNote.startSixteenth = static_cast<int>(std::min<long long>(start, 1 << 28));
            scoreNote.lengthSixteenths =
                static_cast<int>(std::clamp<long long>(end - start, 1, 1 << 16));
        }
        song.notes.push_back(scoreNote);
    }
    sortNotes(song.notes);
    return song;
}

} // namespace lumeko::score
