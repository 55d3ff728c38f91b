#pragma once

#include "core/recording/Recording.h"
#include "core/song/MidiSong.h"

#include <optional>
#include <vector>

// A part of a song fitted onto the 44 keys, and turned into the program's events: presses
// of keys and releases of all keys with the gaps between them in seconds, as the recorder
// records and the player, practice and the recording files take them.
namespace lumeko::song {

// The octave setting of the keyboard: key k sounds MIDI note 36 + k + 12 × octave.
inline constexpr int LowestOctave = -3;
inline constexpr int HighestOctave = 4;
// Notes starting within this many seconds of a group's first note are pressed together.
inline constexpr double GroupWindowSeconds = 0.05;
inline constexpr int LowestTempoPercent = 10;
inline constexpr int HighestTempoPercent = 1000;

// A note in seconds, on a key or still as a MIDI note.
struct TimedNote {
    double start = 0;
    double end = 0;
    int note = 0; // a MIDI note number, or a key index 0..43 once fitted

    friend bool operator==(const TimedNote&, const TimedNote&) = default;
};

enum class OutsideNotes {
    Fold,  // moved by whole octaves onto the nearest key
    Leave, // left out
};

struct FitOptions {
    std::optional<int> octave; // nothing: the proposed octave
    OutsideNotes outside = OutsideNotes::Fold;
    bool topNoteOnly = false; // 只弹最高音: of notes starting together, only the highest
    int tempoPercent = 100;   // 200 plays twice as fast
};

struct FittedPart {
    int octave = 0;
    std::vector<TimedNote> keyNotes; // key indexes, by start time, at the chosen tempo
    Recording events;
    int moved = 0;        // folded onto a key by whole octaves
    int leftOut = 0;      // outside the keys and left out
    int leftUnderTop = 0; // left out by 只弹最高音
};

// The notes of a part in seconds, by start time.
std::vector<TimedNote> timedNotes(const MidiSong& song, const std::vector<MidiNote>& notes);

// The octave setting that puts the most of these MIDI notes on keys; of equal ones, the
// nearest to 0, and of two as near, the lower.
int proposedOctave(const std::vector<TimedNote>& notes);

// Fits the notes onto the keys and turns them into events.
FittedPart fitNotes(std::vector<TimedNote> notes, const FitOptions& options);

// The events of notes already on keys (key indexes), by the grouping rule: notes starting
// within GroupWindowSeconds of a group's first note are one group, pressed lowest key first
// (each key once) at the group's first note's time; a release of all keys follows when the
// group's notes have all ended, or at the next group's time, just before its first press, if
// that comes sooner.
Recording keyEvents(const std::vector<TimedNote>& keyNotes);

} // namespace lumeko::song
