/*
 * Turns every part of a MIDI song but the keyboard's into a schedule of MIDI messages.
 * accompanimentChannels decides where each file channel sounds; accompaniment sends each channel's
 * opening program, then gathers every track's program changes, controllers and notes on those
 * channels, timed through SongClock and scaled by the tempo. The messages are sorted by time and
 * then by Rank, which decides the order at one instant. songBeats gives the beat length and beats
 * per bar at the same tempo scale.
 */
#include "core/song/Accompaniment.h"

#include "core/midi/ShortMessage.h"
#include "core/song/KeyboardFit.h"

#include <algorithm>
#include <bitset>
#include <optional>

namespace lumeko::song {

namespace {

// What comes first among the messages of one time.
enum class Rank { Program, Control, NoteOff, NoteOn, NoteOffOfInstant };

// The time and rank are only the sort key; message is the packed short message that goes into the
// schedule.
struct RankedMessage {
    double seconds = 0;
    Rank rank = Rank::Program;
    std::uint32_t message = 0;
};

// The first part with this number, as a copy, or nothing when no part has it.
std::optional<SongPart> findPart(const std::vector<SongPart>& parts, int number) {
    for (const SongPart& part : parts)
        if (part.number == number)
            return part;
    return std::nullopt;
}

} // namespace

std::array<int, 16> accompanimentChannels(const std::vector<SongPart>& parts,
                                          const AccompanimentOptions& options) {
    // Every channel starts out mapped to itself; at most the panel's channel is moved.
    std::array<int, 16> channels{};
    for (int channel = 0; channel < 16; ++channel)
        channels[std::size_t(channel)] = channel;
    std::bitset<16> used;
    // The channels in use by every part except the keyboard's; the keyboard part's own channel
    // counts only if another part uses it.
    for (const SongPart& part : parts)
        if (part.number != options.keyboardPart)
            used.set(std::size_t(part.channel));
    const int panel = options.panelChannel;
    // Nothing moves when the panel sits on the percussion channel or no other part uses it.
    if (panel == PercussionChannel || !used.test(std::size_t(panel)))
        return channels;
    // The lowest channel that is neither the panel's, the percussion channel nor in use; when none
    // is, the panel's channel keeps its own mapping and both share it.
    for (int free = 0; free < 16; ++free) {
        if (free != panel && free != PercussionChannel && !used.test(std::size_t(free))) {
            channels[std::size_t(panel)] = free;
            break;
        }
    }
    return channels;
}

MessageSchedule accompaniment(const MidiSong& song, const std::vector<SongPart>& parts,
                              const AccompanimentOptions& options) {
    const std::optional<SongPart> keyboard = findPart(parts, options.keyboardPart);
    // A keyboard event must match both the part's track and its channel; the same channel on
    // another track still plays.
    const auto isKeyboard = [&](std::size_t track, int channel) {
        return keyboard && std::size_t(keyboard->track) == track && keyboard->channel == channel;
    };
    const std::array<int, 16> channels = accompanimentChannels(parts, options);
    const SongClock clock(song);
    // Times are divided by the tempo factor: 200 percent gives a scale of 0.5, and percents
    // outside the limits are clamped first.
    const double scale =
        100.0 / std::clamp(options.tempoPercent, LowestTempoPercent, HighestTempoPercent);
    const auto secondsAt = [&](qint64 tick) { return clock.secondsAt(tick) * scale; };

    std::vector<RankedMessage> messages;
    std::bitset<16> started;
    // One program change at time 0 for each mapped channel, taken from the first part that lands
    // on it; the keyboard part and percussion parts send none.
    for (const SongPart& part : parts) {
        const int channel = channels[std::size_t(part.channel)];
        if (part.number == options.keyboardPart || part.percussion ||
            started.test(std::size_t(channel)))
            continue;
        started.set(std::size_t(channel));
        messages.push_back({0.0, Rank::Program, midi::programChange(channel, part.program)});
    }
    for (std::size_t index = 0; index < song.tracks.size(); ++index) {
        const MidiTrack& track = song.tracks[index];
        for (const ProgramChange& change : track.programChanges) {
            if (isKeyboard(index, change.channel))
                continue;
            const int channel = channels[std::size_t(change.channel)];
            messages.push_back({secondsAt(change.tick), Rank::Program,
                                midi::programChange(channel, change.program)});
        }
        for (const ChannelControl& control : track.controls) {
            const int fileChannel = control.status & 0x0f;
            if (isKeyboard(index, fileChannel))
                continue;
            // The high four bits keep the message type and the low four take the mapped channel.
            const int status = (control.status & 0xf0) | channels[std::size_t(fileChannel)];
            messages.push_back({secondsAt(control.tick), Rank::Control,
                                midi::pack(status, control.data1, control.data2)});
        }
        for (const MidiNote& note : track.notes) {
            if (isKeyboard(index, note.channel))
                continue;
            const int channel = channels[std::size_t(note.channel)];
            const double start = secondsAt(note.startTick);
            const double end = secondsAt(note.endTick);
            messages.push_back(
                {start, Rank::NoteOn, midi::noteOn(channel, note.note, note.velocity)});
            // A note ends no earlier than it starts; one without length takes the last rank, so
            // its note-off follows its own note-on at the same time.
            messages.push_back({std::max(start, end),
                                end > start ? Rank::NoteOff : Rank::NoteOffOfInstant,
                                midi::noteOff(channel, note.note)});
        }
    }
    // Ties at one time go Program, Control, NoteOff, NoteOn, NoteOffOfInstant, so a note ending as
    // the same note starts again is released first; the stable sort keeps the gathering order
    // within a rank.
    std::stable_sort(messages.begin(), messages.end(), [](const auto& a, const auto& b) {
        return a.seconds != b.seconds ? a.seconds < b.seconds : a.rank < b.rank;
    });
    MessageSchedule schedule;
    schedule.reserve(messages.size());
    for (const RankedMessage& message : messages)
        schedule.push_back({message.seconds, message.message});
    return schedule;
}

std::optional<SongBeats> songBeats(const MidiSong& song, int tempoPercent) {
    // Seconds a beat and beats a bar. The tempo and signature count only when set at tick 0, else
    // 500000 microseconds and 4/4. A beat is a 4/denominator quarter: 500000 microseconds in 6/8
    // gives 0.25 seconds and 6 beats at 100 percent.
    if (song.smpteTicksPerSecond > 0)
        return std::nullopt;
    int microsecondsPerQuarter = 500000;
    if (!song.tempoMap.empty() && song.tempoMap.front().tick == 0)
        microsecondsPerQuarter = song.tempoMap.front().microsecondsPerQuarter;
    TimeSignature signature;
    if (!song.timeSignatures.empty() && song.timeSignatures.front().tick == 0)
        signature = song.timeSignatures.front();
    const double scale = 100.0 / std::clamp(tempoPercent, LowestTempoPercent, HighestTempoPercent);
    const double quarters = 4.0 / std::max(1, signature.denominator);
    return SongBeats{microsecondsPerQuarter / 1e6 * quarters * scale,
                     std::max(1, signature.numerator)};
}

} // namespace lumeko::song
