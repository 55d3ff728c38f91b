#pragma once

#include "core/keyboard/KeyMap.h"

#include <vector>

namespace lumeko {

// One event of a recording: the gap in seconds since the previous event, and the key
// index pressed (0..43) or ReleaseAllKeys.
struct RecordingEvent {
    float gap = 0.0f;
    int key = 0;

    friend bool operator==(const RecordingEvent&, const RecordingEvent&) = default;
};

// The current recording of the main window, in the order the events happened.
using Recording = std::vector<RecordingEvent>;

} // namespace lumeko
