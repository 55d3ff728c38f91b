#pragma once

#include "core/system/MidiOutDevices.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace lumeko::testing {

// A device list for tests that keeps every open, message, reset and close.
class FakeMidiOutDevices final : public MidiOutDevices {
public:
    struct Event {
        enum class Kind { Open, Send, Reset, Close } kind;
        int deviceId;          // the device of the port concerned
        std::uint32_t message; // Send only
    };

    explicit FakeMidiOutDevices(QStringList deviceNames = {QStringLiteral("Fake Synth")});

    int count() const override { return static_cast<int>(names.size()); }
    QString name(int deviceId) const override;
    std::unique_ptr<MidiOutPort> open(int deviceId) override;

    // Messages sent to any port, in order.
    std::vector<std::uint32_t> messages() const;
    void clear() { events.clear(); }
    // The messages sent so far, forgetting everything recorded.
    std::vector<std::uint32_t> takeMessages() {
        auto sent = messages();
        clear();
        return sent;
    }
    // The note-ons and note-offs sent so far, forgetting everything recorded.
    std::vector<std::uint32_t> takeNotes() {
        std::vector<std::uint32_t> notes;
        for (const std::uint32_t message : takeMessages()) {
            const int kind = static_cast<int>(message & 0xF0);
            if (kind == 0x80 || kind == 0x90)
                notes.push_back(message);
        }
        return notes;
    }
    // Number of ports open now.
    int openPorts() const { return openCount; }
    // (channel, note) pairs with more note-ons than note-offs.
    std::map<std::pair<int, int>, int> soundingNotes() const;

    QStringList names;
    std::set<int> failingDevices; // open() of these ids (the mapper is -1) fails
    std::vector<Event> events;
    int openCount = 0;
};

} // namespace lumeko::testing
