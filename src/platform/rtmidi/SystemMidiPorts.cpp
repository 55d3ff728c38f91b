#include "platform/rtmidi/SystemMidiPorts.h"

#include "core/midi/ShortMessage.h"

#include <RtMidi.h>

#include <array>

namespace lumeko {

namespace {

constexpr const char* ClientName = "Lumeko";

// Warnings such as "JACK server not running" are expected on many machines; an error
// callback also keeps RtMidi from throwing out of its calls.
void ignoreRtMidiError(RtMidiError::Type, const std::string&, void*) {}

std::unique_ptr<RtMidiOut> makeClient(RtMidi::Api api) {
    try {
        auto out = std::make_unique<RtMidiOut>(api, ClientName);
        out->setErrorCallback(ignoreRtMidiError, nullptr);
        return out;
    } catch (const RtMidiError&) {
        // The ALSA back end throws when the machine has no sequencer device.
        return nullptr;
    }
}

class SystemPort final : public MidiOutPort {
public:
    explicit SystemPort(std::unique_ptr<RtMidiOut> out)
        : out_(std::move(out)) {}

    ~SystemPort() override {
        try {
            out_->closePort();
        } catch (const RtMidiError&) {
        }
    }

    void sendShortMessage(std::uint32_t message) override {
        const int status = midi::statusOf(message);
        const int kind = status & 0xF0;
        const int length = kind == midi::ProgramChange || kind == midi::ChannelPressure ? 2 : 3;
        const std::array<unsigned char, 3> bytes{
            static_cast<unsigned char>(status), static_cast<unsigned char>(midi::data1Of(message)),
            static_cast<unsigned char>(midi::data2Of(message))};
        try {
            out_->sendMessage(bytes.data(), static_cast<size_t>(length));
        } catch (const RtMidiError&) {
        }
    }

    // As a device reset does: note off for every note, sustain off, on all 16 channels.
    void reset() override {
        for (int channel = 0; channel < 16; ++channel) {
            for (int note = 0; note < 128; ++note)
                sendShortMessage(midi::noteOff(channel, note));
            sendShortMessage(midi::controlChange(channel, midi::Sustain, 0));
        }
    }

private:
    std::unique_ptr<RtMidiOut> out_;
};

std::vector<RtMidi::Api> systemApis() {
    std::vector<RtMidi::Api> compiled;
    RtMidi::getCompiledApi(compiled);
    std::vector<RtMidi::Api> apis;
    for (RtMidi::Api api : compiled) {
        if (api != RtMidi::RTMIDI_DUMMY && api != RtMidi::UNSPECIFIED)
            apis.push_back(api);
    }
    return apis;
}

} // namespace

SystemMidiPorts::SystemMidiPorts() {
    for (RtMidi::Api api : systemApis()) {
        auto client = makeClient(api);
        if (!client)
            continue;
        const unsigned int n = client->getPortCount();
        for (unsigned int i = 0; i < n; ++i) {
            const std::string portName = client->getPortName(i);
            if (!portName.empty())
                ports_.push_back({static_cast<int>(api), QString::fromStdString(portName)});
        }
    }
}

QString SystemMidiPorts::name(int index) const {
    if (index < 0 || index >= count())
        return {};
    return ports_[static_cast<std::size_t>(index)].name;
}

std::unique_ptr<MidiOutPort> SystemMidiPorts::open(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    const PortEntry& entry = ports_[static_cast<std::size_t>(index)];
    auto client = makeClient(static_cast<RtMidi::Api>(entry.api));
    if (!client)
        return nullptr;
    // Ports come and go; find this one again by its name.
    const std::string wanted = entry.name.toStdString();
    const unsigned int n = client->getPortCount();
    for (unsigned int i = 0; i < n; ++i) {
        if (client->getPortName(i) != wanted)
            continue;
        client->openPort(i, ClientName);
        if (!client->isPortOpen())
            return nullptr;
        return std::make_unique<SystemPort>(std::move(client));
    }
    return nullptr;
}

} // namespace lumeko
