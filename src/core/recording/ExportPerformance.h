#pragma once

#include "core/keyboard/SoundSelection.h"
#include "core/midi/ChannelSettings.h"
#include "core/recording/Recording.h"

#include <cstdint>
#include <vector>

namespace lumeko::exporting {

// Exported time runs at a fixed tempo: 480 ticks per quarter note at 120 beats per minute,
// so one tick is 1/960 s.
inline constexpr int TicksPerQuarter = 480;
inline constexpr int MicrosecondsPerQuarter = 500000;
inline constexpr int TicksPerSecond = 960;

// The sound settings a recording is exported with, taken once when the export starts.
struct SoundSnapshot {
    SoundSelection selection{0, 0, chords::ChordType::Major7th};
    ChannelSettings preset; // the selected channel's instrument, controllers and mute switch
};

// One short message (packed as the port takes it) at its tick from the start.
struct TimedMessage {
    std::int64_t tick = 0;
    std::uint32_t message = 0;

    friend bool operator==(const TimedMessage&, const TimedMessage&) = default;
};

struct Performance {
    // In the order they are sent; the ticks never decrease.
    std::vector<TimedMessage> messages;
    // Tick of the recording's last event (0 for an empty recording).
    std::int64_t endTick = 0;
};

// The messages the player would send for the recording with these settings: at tick 0 the
// channel's program change and controllers, then for each press the note or chord the note
// engine starts, and for each release the note-offs of every key's notes still sounding;
// a MIDI input's note press starts that one note with its velocity, its release stops it.
// Each event's tick comes from the time accumulated since the start, so rounding never
// adds up over a long recording. Negative gaps count as 0.
Performance performRecording(const Recording& recording, const SoundSnapshot& sound);

// Tick of a time in seconds from the start, to the nearest tick.
std::int64_t tickAt(double seconds);

} // namespace lumeko::exporting
