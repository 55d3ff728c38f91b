#pragma once

#include "platform/libraries/LibraryMessages.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumeko {

// A client found again on a listed port: the port's number now, not yet opened.
template <class Client>
struct FoundPort {
    std::unique_ptr<Client> client;
    unsigned int number;
    std::string name;
};

// The number the port called name has now on client (an RtMidiIn or RtMidiOut); ports come
// and go, so one is known by its name only.
template <class Client>
std::optional<unsigned int> portNumber(Client& client, const std::string& name) {
    const unsigned int n = client.getPortCount();
    for (unsigned int i = 0; i < n; ++i) {
        if (client.getPortName(i) == name)
            return i;
    }
    return std::nullopt;
}

// The system's MIDI ports of one direction, what the input and the output port lists share:
// every named port of every back end RtMidi was built with (ALSA sequencer, JACK, the
// multimedia ports), back end by back end, taken once. Client is RtMidiIn or RtMidiOut, the
// same for take() and findAgain(). RtMidi's own warnings reach standard error only when
// shown; its errors never throw out of the clients made here.
class RtMidiPortList {
public:
    template <class Client>
    static RtMidiPortList take(LibraryMessages messages);

    int count() const { return static_cast<int>(ports_.size()); }
    // Empty out of range.
    QString name(int index) const;
    // A fresh client on the port's back end with the port's number now; nullopt out of range,
    // and when the back end or the port has gone since the list was taken.
    template <class Client>
    std::optional<FoundPort<Client>> findAgain(int index) const;

private:
    explicit RtMidiPortList(LibraryMessages messages)
        : messages_(messages) {}

    struct PortEntry {
        int api;      // RtMidi::Api
        QString name; // as the system reports it
    };
    std::vector<PortEntry> ports_;
    LibraryMessages messages_;
};

} // namespace lumeko
