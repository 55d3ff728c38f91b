/*
 * Passes accompaniment messages to the port. For each channel and note it counts the note-ons not
 * yet ended, and it marks each channel that any message touched. silence() turns those counts into
 * note-offs and resets only the marked channels; the destructor runs it.
 */
#include "core/midi/AccompanimentVoices.h"

#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"

#include <algorithm>

namespace lumeko {

namespace {

constexpr int PitchBendCentre = 0x40; // the high data byte of 8192
constexpr int ResetAllControllers = 121;

} // namespace

AccompanimentVoices::AccompanimentVoices(MidiOutput& output)
    : output_(output) {}

AccompanimentVoices::~AccompanimentVoices() {
    silence();
}

void AccompanimentVoices::send(std::uint32_t message) {
    const int kind = midi::kindOf(message);
    // System messages carry no channel and are neither counted nor sent.
    if (kind >= midi::SystemMessage)
        return;
    const auto channel = static_cast<std::size_t>(midi::channelOf(message));
    const auto note = static_cast<std::size_t>(midi::data1Of(message));
    usedChannels_.set(channel);
    auto& count = sounding_[channel][note];
    // A note-on with velocity 0 ends a note, like a note-off. Counts stop at 255 and never drop
    // below zero.
    if (kind == midi::NoteOn && midi::data2Of(message) > 0) {
        if (count < 0xff)
            ++count;
    } else if (kind == midi::NoteOn || kind == midi::NoteOff) {
        if (count > 0)
            --count;
    }
    output_.sendShortMessage(message);
}

void AccompanimentVoices::silence() {
    for (int channel = 0; channel < ChannelCount; ++channel) {
        const auto index = static_cast<std::size_t>(channel);
        if (!usedChannels_.test(index))
            continue;
        auto& notes = sounding_[index];
        for (int note = 0; note < NotesPerChannel; ++note) {
            // One note-off per counted note-on: a note started twice and never ended gets two, and
            // the loop leaves each count at zero.
            for (auto& count = notes[static_cast<std::size_t>(note)]; count > 0; --count)
                output_.sendShortMessage(midi::noteOff(channel, note));
        }
        output_.sendShortMessage(midi::controlChange(channel, ResetAllControllers, 0));
        output_.sendShortMessage(midi::pack(midi::PitchBend + channel, 0, PitchBendCentre));
        // Finally the channel's preset is sent again, so the panel's sound for it is restored.
        output_.resendChannel(channel);
    }
    usedChannels_.reset();
}

bool AccompanimentVoices::isSounding() const {
    return std::any_of(sounding_.begin(), sounding_.end(), [](const auto& notes) {
        return std::any_of(notes.begin(), notes.end(),
                           [](std::uint8_t count) { return count > 0; });
    });
}

} // namespace lumeko
