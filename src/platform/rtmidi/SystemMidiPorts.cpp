/*
 * Opens MIDI output ports through RtMidi: the list is taken once, open() finds the port again by
 * name on a fresh client and opens it, and each open port sends packed short messages as two or
 * three raw bytes, swallowing RtMidi errors.
 */
#include "platform/rtmidi/SystemMidiPorts.h"

#include "core/midi/ShortMessage.h"

#include <RtMidi.h>

#include <array>

namespace lumeko {

namespace {

// The name this program's end of the connection shows to the system.
constexpr const char* PortName = "Lumeko";

class SystemPort final : public MidiOutPort {
public:
    explicit SystemPort(std::unique_ptr<RtMidiOut> out)
        : out_(std::move(out)) {}

    ~SystemPort() override {
        try {
            // closePort may throw RtMidiError, which must not leave a destructor.
            out_->closePort();
        } catch (const RtMidiError&) {
        }
    }

    void sendShortMessage(std::uint32_t message) override {
        const int status = midi::statusOf(message);
        const int kind = status & 0xF0;
        // Program change and channel pressure carry one data byte, any other kind is sent as three
        // bytes, e.g. status 0xC3 gives kind 0xC0 and length 2.
        const int length = kind == midi::ProgramChange || kind == midi::ChannelPressure ? 2 : 3;
        const std::array<unsigned char, 3> bytes{
            static_cast<unsigned char>(status), static_cast<unsigned char>(midi::data1Of(message)),
            static_cast<unsigned char>(midi::data2Of(message))};
        try {
            // An RtMidi error drops only this message instead of reaching the caller.
            out_->sendMessage(bytes.data(), static_cast<size_t>(length));
        } catch (const RtMidiError&) {
        }
    }

    // As a device reset does: note off for every note, sustain off, on all 16 channels.
    void reset() override {
        // That is 16 × (128 + 1) = 2064 messages.
        for (int channel = 0; channel < 16; ++channel) {
            for (int note = 0; note < 128; ++note)
                sendShortMessage(midi::noteOff(channel, note));
            sendShortMessage(midi::controlChange(channel, midi::Sustain, 0));
        }
    }

private:
    std::unique_ptr<RtMidiOut> out_;
};

} // namespace

SystemMidiPorts::SystemMidiPorts(LibraryMessages messages)
    : ports_(RtMidiPortList::take<RtMidiOut>(messages)) {}

std::unique_ptr<MidiOutPort> SystemMidiPorts::open(int index) const {
    auto found = ports_.findAgain<RtMidiOut>(index);
    if (!found)
        return nullptr;
    found->client->openPort(found->number, PortName);
    // A failed open is reported through the error callback rather than thrown, so isPortOpen
    // decides.
    if (!found->client->isPortOpen())
        return nullptr;
    return std::make_unique<SystemPort>(std::move(found->client));
}

} // namespace lumeko
