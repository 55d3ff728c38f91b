#pragma once

#include <optional>

namespace lumeko {

// How a song is practised, as the practice dialog sets it.
enum class PracticeMode {
    Wait,   // 等待: the song waits for each step
    InTime, // 节奏: the song runs at its tempo and each step is due at its time
};

inline constexpr int LowestPracticeSpeed = 25;
inline constexpr int HighestPracticeSpeed = 150;

// Practising steps first..last (counted from 1) over and over until they have been played
// through without a miss cleanRunsNeeded times in a row.
struct PracticeLoop {
    int firstStep = 1;
    int lastStep = 1;
    int cleanRunsNeeded = 3;
    bool thenWholeSong = true; // afterwards the whole song, or else stop
};

struct PracticeOptions {
    PracticeMode mode = PracticeMode::Wait;
    int speedPercent = 100; // LowestPracticeSpeed..HighestPracticeSpeed
    std::optional<PracticeLoop> loop;
    bool metronome = false;
    // One bar of clicks before a practice in time starts.
    bool countIn = true;
    // The beat of a recording, which does not know its own.
    int beatsPerMinute = 100;
};

} // namespace lumeko
