#pragma once

#include "core/song/MidiSong.h"

#include <QString>

#include <vector>

// The parts of a song: the notes of one channel in one track.
namespace lumeko::song {

struct SongPart {
    int number = 0; // 1, 2, ... in track order, then channel order
    int track = 0;  // index into MidiSong::tracks
    QString trackName;
    int channel = 0; // 0..15; shown as 1..16
    // The General MIDI program in force at the part's first note (0 when none is set);
    // instrument is its name from instrumentNames(), or percussionName(): Chinese, as the
    // program keeps instrument names; shownInstrumentName gives the text a user reads.
    int program = 0;
    QString instrument;
    int noteCount = 0;
    int lowestNote = 0;
    int highestNote = 0;
    int mostAtOnce = 0; // the most notes sounding together
    // Channel 10: listed as accompaniment, never offered for the keyboard.
    bool percussion = false;
};

// The parts of the song with notes, in track order, then channel order.
std::vector<SongPart> songParts(const MidiSong& song);

// The notes of a part, by start tick.
std::vector<MidiNote> partNotes(const MidiSong& song, const SongPart& part);

// The instrument name of percussion parts, 打击.
QString percussionName();

} // namespace lumeko::song
