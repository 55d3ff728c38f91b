#pragma once

#include "core/keyboard/KeyAction.h"

#include <vector>

namespace lumeko {

// One event of a recording: the gap in seconds since the previous event, and what happens
// to the keys.
struct RecordingEvent {
    float gap = 0.0f;
    KeyAction action;

    friend bool operator==(const RecordingEvent&, const RecordingEvent&) = default;
};

// The current recording of the main window, in the order the events happened.
using Recording = std::vector<RecordingEvent>;

} // namespace lumeko
