#pragma once

#include "core/song/KeyboardFit.h"
#include "core/song/MidiSong.h"
#include "core/song/SongParts.h"

#include <QString>

#include <optional>
#include <vector>

// What the player chose to do with a song: the part for the keyboard, how it is fitted onto
// the keys, and whether the other parts play along.
namespace lumeko::song {

inline constexpr int LowestChosenTempoPercent = 50;
inline constexpr int HighestChosenTempoPercent = 200;

struct SongChoice {
    int part = 0; // SongPart::number
    FitOptions fit;
    bool accompaniment = true; // 伴奏

    friend bool operator==(const SongChoice&, const SongChoice&) = default;
};

// The part a player most likely wants on the keyboard: of the parts that are not percussion,
// the one with the most notes, and of those as many, the one whose average note is highest
// (the tune rather than its bass). Nothing when every part is percussion.
std::optional<int> defaultKeyboardPart(const std::vector<SongPart>& parts, const MidiSong& song);

// The part of this number, or nullptr.
const SongPart* findPart(const std::vector<SongPart>& parts, int number);

// The part fitted onto the keys as the options say, with its events.
FittedPart fitPart(const MidiSong& song, const SongPart& part, const FitOptions& options);

// MIDI note 60 as "C4", 61 as "C#4": the names the parts table shows.
QString midiNoteName(int note);
// The part's range, "C3–G5".
QString noteRangeText(const SongPart& part);

// What fitting did to the notes, for the dialog: "移动了 3 个音符，略去了 2 个琴键以外的音符", or
// "所有音符都在琴键上" when it changed nothing.
QString fitCountsText(const FittedPart& fitted);

} // namespace lumeko::song
