#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// A Standard MIDI File as the program uses it: the notes of each track with their channel,
// the program changes, the tempo map and the texts worth showing. Times are in ticks;
// SongClock turns them into seconds.
namespace lumeko::song {

// Percussion sounds on MIDI channel 10, counted from 0 here.
inline constexpr int PercussionChannel = 9;

struct MidiNote {
    qint64 startTick = 0;
    qint64 endTick = 0;
    int channel = 0;  // 0..15
    int note = 0;     // MIDI note number 0..127
    int velocity = 0; // 1..127

    friend bool operator==(const MidiNote&, const MidiNote&) = default;
};

struct ProgramChange {
    qint64 tick = 0;
    int channel = 0;
    int program = 0; // 0..127
};

// Any other channel message that shapes the sound: key and channel pressure, controllers,
// pitch bend; as the file has it (status with its channel, data bytes).
struct ChannelControl {
    qint64 tick = 0;
    int status = 0;
    int data1 = 0;
    int data2 = 0;
};

// A text at a tick: lyrics and karaoke words.
struct TimedText {
    qint64 tick = 0;
    QString text;
};

struct TimeSignature {
    qint64 tick = 0;
    int numerator = 4;
    int denominator = 4;
};

struct KeySignature {
    qint64 tick = 0;
    int sharps = 0; // negative: flats
    bool minor = false;
};

struct MidiTrack {
    QString name;                // sequence or track name, empty when none
    QString instrumentName;      // the instrument name meta event, empty when none
    std::vector<MidiNote> notes; // in the order they started
    std::vector<ProgramChange> programChanges;
    std::vector<ChannelControl> controls; // in the order of the file
    std::vector<TimedText> lyrics;
    qint64 endTick = 0; // the end-of-track event's tick (or the last event's)
};

// Microseconds per quarter note from a tick on.
struct TempoChange {
    qint64 tick = 0;
    int microsecondsPerQuarter = 500000;
};

class MidiSong {
public:
    int format = 0; // 0 or 1
    // Metrical time: ticks per quarter note. SMPTE time: frames per second times ticks per
    // frame, with the tempo map ignored.
    int ticksPerQuarter = 480;
    double smpteTicksPerSecond = 0; // > 0 for an SMPTE time division
    std::vector<MidiTrack> tracks;
    // Every tempo event of every track, by tick; empty means 120 quarter notes a minute.
    std::vector<TempoChange> tempoMap;
    std::vector<TimeSignature> timeSignatures;
    std::vector<KeySignature> keySignatures;

    // The tick of the last end of track.
    qint64 endTick() const;
};

// Ticks to seconds through a song's tempo map (or its SMPTE division), each in logarithmic
// time over the tempo changes.
class SongClock {
public:
    explicit SongClock(const MidiSong& song);

    // The time of a tick from the start of the song.
    double secondsAt(qint64 tick) const;

private:
    struct Segment {
        qint64 tick = 0;
        double seconds = 0;
        double secondsPerTick = 0;
    };
    std::vector<Segment> segments_; // by tick, the first at tick 0
};

} // namespace lumeko::song
