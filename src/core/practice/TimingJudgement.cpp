#include "core/practice/TimingJudgement.h"

#include <cmath>

namespace lumeko {

std::optional<Judgement> judgeOffset(double offsetSeconds) {
    // Whole microseconds: an offset of exactly 50 ms must not fall out by a rounding error.
    const double microseconds = std::round(offsetSeconds * 1e6);
    if (std::abs(microseconds) <= AccurateSeconds * 1e6)
        return Judgement::Accurate;
    if (microseconds < -NearSeconds * 1e6)
        return std::nullopt;
    if (microseconds < 0)
        return Judgement::Early;
    return microseconds <= NearSeconds * 1e6 ? Judgement::Late : Judgement::Missed;
}

} // namespace lumeko
