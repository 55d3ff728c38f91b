#include "core/recording/ExportPerformance.h"

#include "core/midi/KeyNotes.h"
#include "core/midi/ShortMessage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace lumeko::exporting {

namespace {

constexpr int KeyCount = 44;
// Far beyond anything a file can hold; keeps the tick arithmetic inside 64 bits.
constexpr double LongestSeconds = 1e12;

// What each key's sounding press started: a key struck again ends its earlier notes first,
// and a release ends every key's notes, key by key in ascending order, as the note
// engine's release of all keys does. A MIDI input's notes sound alone, with their own
// velocity, until their own release; a note struck again ends its earlier sound first.
class SoundingKeys {
public:
    SoundingKeys(int channel, std::vector<TimedMessage>& out)
        : channel_(channel)
        , out_(out) {}

    void press(std::int64_t tick, int key, const chords::KeyNotes& notes) {
        stop(tick, key);
        if (notes.empty())
            return;
        for (const int note : notes)
            out_.push_back({tick, midi::noteOn(channel_, note)});
        keys_[static_cast<std::size_t>(key)] = notes;
    }

    void releaseAll(std::int64_t tick) {
        for (int key = 0; key < KeyCount; ++key)
            stop(tick, key);
    }

    void pressNote(std::int64_t tick, int note, int velocity) {
        if (note < 0 || note >= midi::NoteCount)
            return;
        releaseNote(tick, note);
        out_.push_back({tick, midi::noteOn(channel_, note, velocity)});
        inputNotes_[static_cast<std::size_t>(note)] = true;
    }

    void releaseNote(std::int64_t tick, int note) {
        if (note < 0 || note >= midi::NoteCount)
            return;
        if (!std::exchange(inputNotes_[static_cast<std::size_t>(note)], false))
            return;
        out_.push_back({tick, midi::noteOff(channel_, note)});
    }

    // The player's closing stop command: the keys, then the input's notes.
    void releaseEverything(std::int64_t tick) {
        releaseAll(tick);
        for (int note = 0; note < midi::NoteCount; ++note)
            releaseNote(tick, note);
    }

private:
    void stop(std::int64_t tick, int key) {
        auto& notes = keys_[static_cast<std::size_t>(key)];
        for (const int note : notes)
            out_.push_back({tick, midi::noteOff(channel_, note)});
        notes = {};
    }

    int channel_;
    std::vector<TimedMessage>& out_;
    std::array<chords::KeyNotes, KeyCount> keys_{};
    std::array<bool, midi::NoteCount> inputNotes_{};
};

} // namespace

std::int64_t tickAt(double seconds) {
    if (!(seconds > 0.0))
        return 0;
    return std::llround(std::min(seconds, LongestSeconds) * TicksPerSecond);
}

Performance performRecording(const Recording& recording, const SoundSnapshot& sound) {
    Performance result;
    const SoundSelection& selection = sound.selection;
    const int channel = selection.channel;
    const ChannelSettings& preset = sound.preset;
    result.messages.reserve(7 + recording.size() * 4);

    // The channel's preset in the order the port receives a resend.
    result.messages.push_back({0, midi::programChange(channel, preset.program)});
    for (const auto& [controller, value] :
         {std::pair{midi::Volume, preset.volume}, std::pair{midi::Pan, preset.pan},
          std::pair{midi::ReverbDepth, preset.reverb}, std::pair{midi::ChorusDepth, preset.chorus},
          std::pair{midi::Modulation, preset.modulation},
          std::pair{midi::Sustain, preset.sustain ? 127 : 0}})
        result.messages.push_back({0, midi::controlChange(channel, controller, value)});

    SoundingKeys sounding(channel, result.messages);
    double seconds = 0.0;
    std::int64_t tick = 0;
    for (const RecordingEvent& event : recording) {
        // A negative or invalid gap fires at once, as in the player.
        if (event.gap > 0.0f)
            seconds += double(event.gap);
        tick = tickAt(seconds);
        // On a muted channel the note engine neither starts nor stops notes.
        if (preset.mute)
            continue;
        const KeyAction& action = event.action;
        switch (action.kind) {
        case KeyAction::Kind::ReleaseAll:
            sounding.releaseAll(tick);
            break;
        case KeyAction::Kind::Press:
            if (action.key >= 0 && action.key < KeyCount)
                sounding.press(
                    tick, action.key,
                    chords::keyNotes(action.key, selection.octaveOffset, selection.chordType));
            break;
        case KeyAction::Kind::NotePress:
            sounding.pressNote(tick, action.note, action.velocity);
            break;
        case KeyAction::Kind::NoteRelease:
            sounding.releaseNote(tick, action.note);
            break;
        }
    }
    // The player's closing stop command releases every key and note still held.
    sounding.releaseEverything(tick);
    result.endTick = tick;
    return result;
}

} // namespace lumeko::exporting
