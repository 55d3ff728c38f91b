#pragma once

#include "core/midi/ScheduledMessage.h"
#include "core/practice/PracticePlan.h"
#include "core/song/MidiSong.h"
#include "core/song/SongParts.h"

#include <array>
#include <vector>

// The accompaniment of a song: every part but the one the keyboard plays, as the file
// plays it (programs, controllers, pitch bend, percussion), as messages in time.
namespace lumeko::song {

struct AccompanimentOptions {
    int keyboardPart = 0;   // the SongPart::number the keyboard plays; 0 for none
    int panelChannel = 0;   // the keyboard's channel, 0..15: the accompaniment keeps off it
    int tempoPercent = 100; // 200 plays twice as fast
};

// The channel each of the file's channels sounds on. A part on the panel's channel moves to
// the lowest channel the song leaves free (never the percussion channel); percussion stays
// where it is. With no channel free, it shares the panel's.
std::array<int, 16> accompanimentChannels(const std::vector<SongPart>& parts,
                                          const AccompanimentOptions& options);

// The messages by time. Each channel used starts with its part's program; at one time,
// program changes and controllers come before note-offs, and those before note-ons, so a
// note struck again sounds again; a note without length ends just after it starts.
MessageSchedule accompaniment(const MidiSong& song, const std::vector<SongPart>& parts,
                              const AccompanimentOptions& options);

// The beat of the song from its start, at the tempo percentage: the quarter note's tempo and
// the time signature in force at tick 0 (4/4 when none). Nothing for SMPTE time, which has no
// beat.
std::optional<SongBeats> songBeats(const MidiSong& song, int tempoPercent);

} // namespace lumeko::song
