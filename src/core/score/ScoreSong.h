#pragma once

#include "core/recording/Recording.h"
#include "core/recording/RecordingFile.h"
#include "core/song/MidiSong.h"

#include <QString>

#include <optional>
#include <vector>

// A song as the score window shows it: notes as pitches with their times, and their beats
// where the source knows them.
namespace lumeko::score {

// Key index k sounds MIDI note 36 + k + 12 × octave setting.
inline constexpr int LowestKeyNote = 36;
inline constexpr int SixteenthsPerQuarter = 4;

struct ScoreNote {
    int note = 0;        // MIDI note number
    double start = 0.0;  // seconds from the start of the song
    double length = 0.0; // seconds
    // Where beats are known, in sixteenths from the start of the song (length at least 1).
    int startSixteenth = 0;
    int lengthSixteenths = 0;

    friend bool operator==(const ScoreNote&, const ScoreNote&) = default;
};

struct ScoreSong {
    QString title;
    std::vector<ScoreNote> notes; // by start, then from low to high
    bool beatsKnown = false;
    int beatsPerBar = 4; // the time signature
    int beatUnit = 4;
    // The key the song names (0 = C .. 11 = B): a MIDI key signature's major key.
    std::optional<int> tonic;
    double quartersPerMinute = 120.0;

    bool isEmpty() const { return notes.empty(); }
};

// The recording's presses as notes at octave 0: a note lasts until the next release of all
// keys (or the end). Beats are not known.
ScoreSong songOfRecording(const Recording& events, const QString& title = {});

// A numbered score with its beats: a beat is a quarter note, 4/4, 1 = C.
ScoreSong songOfNumberedScore(const NumberedScore& score, const QString& title = {});

// A part of a MIDI file, at its own pitches; beats quantised to sixteenths through the
// song's resolution, and the first time and key signature. Seconds at tempoPercent.
ScoreSong songOfMidiNotes(const song::MidiSong& midi, const std::vector<song::MidiNote>& notes,
                          const QString& title = {}, int tempoPercent = 100);

// The major key (0..11) of a key signature's sharps (negative: flats).
int tonicOfSharps(int sharps);

} // namespace lumeko::score
