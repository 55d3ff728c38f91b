#pragma once

#include <cstdint>
#include <vector>

namespace lumeko {

// A packed short message at its time from the start of a song, in seconds.
struct ScheduledMessage {
    double seconds = 0.0;
    std::uint32_t message = 0;

    friend bool operator==(const ScheduledMessage&, const ScheduledMessage&) = default;
};

// Messages by time; those of one time in the order they are sent.
using MessageSchedule = std::vector<ScheduledMessage>;

} // namespace lumeko
