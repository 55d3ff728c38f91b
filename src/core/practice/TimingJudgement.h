#pragma once

#include <array>
#include <optional>

namespace lumeko {

// How a step practised in time was played, by the offset of its first key from its time.
enum class Judgement {
    Accurate, // 准确: within AccurateSeconds
    Early,    // 稍早: earlier than that, within NearSeconds
    Late,     // 稍晚: later than that, within NearSeconds
    Missed,   // 错过: later than NearSeconds, or never
};
inline constexpr std::size_t JudgementCount = 4;

inline constexpr double AccurateSeconds = 0.050;
inline constexpr double NearSeconds = 0.150;

// The judgement of a key played offsetSeconds after its step's time (negative: before).
// Nothing when it is earlier than NearSeconds: that press is not yet the step's.
std::optional<Judgement> judgeOffset(double offsetSeconds);

} // namespace lumeko
