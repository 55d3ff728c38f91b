#include "platform/rtmidi/RtMidiPortList.h"

#include <RtMidi.h>

#include <cstdio>
#include <iostream>
#include <streambuf>

namespace lumeko {

namespace {

constexpr const char* ClientName = "Lumeko";

// RtMidi writes what goes wrong while a client is made (no sequencer, no JACK server) to
// std::cerr, before an error callback can be set; while this lives, a quiet run sends that
// nowhere.
class QuietStandardError {
public:
    explicit QuietStandardError(bool quiet)
        : saved_(quiet ? std::cerr.rdbuf(nullptr) : nullptr)
        , quiet_(quiet) {}
    ~QuietStandardError() {
        if (quiet_) {
            std::cerr.rdbuf(saved_);
            std::cerr.clear();
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    std::streambuf* saved_;
    bool quiet_;
};

// Warnings such as "JACK server not running" are expected on many machines; an error
// callback also keeps RtMidi from throwing out of its calls, and a port that fails to open
// shows in isPortOpen().
void ignoreRtMidiError(RtMidiError::Type, const std::string&, void*) {}
void printRtMidiError(RtMidiError::Type, const std::string& text, void*) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

template <class Client>
std::unique_ptr<Client> makeClient(RtMidi::Api api, LibraryMessages messages) {
    const bool quiet = messages == LibraryMessages::Quiet;
    try {
        const QuietStandardError quietStream(quiet);
        auto client = std::make_unique<Client>(api, ClientName);
        client->setErrorCallback(quiet ? ignoreRtMidiError : printRtMidiError, nullptr);
        return client;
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

} // namespace

template <class Client>
RtMidiPortList RtMidiPortList::take(LibraryMessages messages) {
    RtMidiPortList list(messages);
    for (RtMidi::Api api : systemApis()) {
        const auto client = makeClient<Client>(api, messages);
        if (!client)
            continue;
        const unsigned int n = client->getPortCount();
        for (unsigned int i = 0; i < n; ++i) {
            const std::string portName = client->getPortName(i);
            if (!portName.empty())
                list.ports_.push_back({static_cast<int>(api), QString::fromStdString(portName)});
        }
    }
    return list;
}

QString RtMidiPortList::name(int index) const {
    if (index < 0 || index >= count())
        return {};
    return ports_[static_cast<std::size_t>(index)].name;
}

template <class Client>
std::optional<FoundPort<Client>> RtMidiPortList::findAgain(int index) const {
    if (index < 0 || index >= count())
        return std::nullopt;
    const PortEntry& entry = ports_[static_cast<std::size_t>(index)];
    auto client = makeClient<Client>(static_cast<RtMidi::Api>(entry.api), messages_);
    if (!client)
        return std::nullopt;
    std::string wanted = entry.name.toStdString();
    const auto number = portNumber(*client, wanted);
    if (!number)
        return std::nullopt;
    return FoundPort<Client>{std::move(client), *number, std::move(wanted)};
}

template RtMidiPortList RtMidiPortList::take<RtMidiIn>(LibraryMessages);
template RtMidiPortList RtMidiPortList::take<RtMidiOut>(LibraryMessages);
template std::optional<FoundPort<RtMidiIn>> RtMidiPortList::findAgain<RtMidiIn>(int) const;
template std::optional<FoundPort<RtMidiOut>> RtMidiPortList::findAgain<RtMidiOut>(int) const;

} // namespace lumeko
