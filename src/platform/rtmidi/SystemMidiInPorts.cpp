#include "platform/rtmidi/SystemMidiInPorts.h"

#include "core/midi/MessageQueue.h"
#include "core/midi/ShortMessage.h"

#include <QTimer>

#include <RtMidi.h>

#include <chrono>

namespace lumeko {

namespace {

constexpr const char* ClientName = "Lumeko";
constexpr const char* InputPortName = "Lumeko input";
constexpr auto SourceCheckInterval = std::chrono::seconds(1);

// An error callback keeps RtMidi from throwing out of its calls and from printing its
// warnings; a port that fails to open shows in isPortOpen().
void ignoreRtMidiError(RtMidiError::Type, const std::string&, void*) {}

std::unique_ptr<RtMidiIn> makeClient(RtMidi::Api api) {
    try {
        auto in = std::make_unique<RtMidiIn>(api, ClientName);
        in->setErrorCallback(ignoreRtMidiError, nullptr);
        return in;
    } catch (const RtMidiError&) {
        // The ALSA back end throws when the machine has no sequencer device.
        return nullptr;
    }
}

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

class SystemInPort final : public MidiInPort {
public:
    SystemInPort(std::unique_ptr<RtMidiIn> in, std::string sourceName, MidiInReceiver receiver)
        : receiver_(std::move(receiver))
        , queue_(receiver_.message)
        , sourceName_(std::move(sourceName))
        , in_(std::move(in)) {
        in_->ignoreTypes(true, true, true);
        in_->setCallback(&SystemInPort::onMessage, &queue_);
        sourceCheck_.setInterval(SourceCheckInterval);
        QObject::connect(&sourceCheck_, &QTimer::timeout, &sourceCheck_, [this] { checkSource(); });
        sourceCheck_.start();
    }

    ~SystemInPort() override {
        sourceCheck_.stop();
        // Closing stops RtMidi's thread (or leaves JACK's process callback) before the
        // queue it writes to goes.
        try {
            in_->closePort();
            in_->cancelCallback();
        } catch (const RtMidiError&) {
        }
        in_.reset();
    }

    bool open(unsigned int portNumber) {
        in_->openPort(portNumber, InputPortName);
        return in_->isPortOpen();
    }

private:
    // RtMidi's thread: packs the message and queues it, never waiting for the window.
    static void onMessage(double, std::vector<unsigned char>* bytes, void* queue) {
        if (bytes == nullptr || bytes->empty() || bytes->size() > 3)
            return;
        const int data1 = bytes->size() > 1 ? (*bytes)[1] : 0;
        const int data2 = bytes->size() > 2 ? (*bytes)[2] : 0;
        static_cast<MessageQueue*>(queue)->push(midi::pack((*bytes)[0], data1, data2));
    }

    void checkSource() {
        const unsigned int n = in_->getPortCount();
        for (unsigned int i = 0; i < n; ++i) {
            if (in_->getPortName(i) == sourceName_)
                return;
        }
        sourceCheck_.stop();
        if (receiver_.sourceLost)
            receiver_.sourceLost();
    }

    MidiInReceiver receiver_;
    MessageQueue queue_;
    std::string sourceName_;
    QTimer sourceCheck_;
    std::unique_ptr<RtMidiIn> in_;
};

} // namespace

SystemMidiInPorts::SystemMidiInPorts() {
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

QString SystemMidiInPorts::name(int index) const {
    if (index < 0 || index >= count())
        return {};
    return ports_[static_cast<std::size_t>(index)].name;
}

std::unique_ptr<MidiInPort> SystemMidiInPorts::open(int index, MidiInReceiver receiver) {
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
        auto port = std::make_unique<SystemInPort>(std::move(client), wanted, std::move(receiver));
        if (!port->open(i))
            return nullptr;
        return port;
    }
    return nullptr;
}

} // namespace lumeko
