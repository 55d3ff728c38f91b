#pragma once

#include "core/practice/TimingJudgement.h"

#include <QString>

#include <array>
#include <cstddef>

namespace lumeko {

class PracticeSession;

// What a practice came to, for the summary and the history.
struct PracticeResults {
    int steps = 0;  // steps done (or judged, in time)
    int misses = 0; // wrong keys, and in time missed steps
    double seconds = 0.0;
    // The share of steps played without a miss, 0..1.
    double accuracy = 0.0;
    int longestCleanRun = 0;
    bool inTime = false;
    // In time: how many steps had each judgement, and the timing of the steps played.
    std::array<int, JudgementCount> judged{};
    double meanOffsetMs = 0.0;
    double spreadMs = 0.0; // standard deviation
};

PracticeResults practiceResults(const PracticeSession& session);

// The lines of the summary that a practice in time adds: the share of each judgement, the
// mean and spread of the timing and the longest run without a miss.
QString inTimeSummary(const PracticeResults& results);

} // namespace lumeko
