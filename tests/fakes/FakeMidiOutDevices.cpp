/*
 * Implements the fake output device list. Each opened port is a FakePort that logs its open, every
 * message, every reset and its close into the owner's events, and keeps openCount current.
 * messages() filters the log to the sent messages, and soundingNotes() replays those to find notes
 * still on. A port holds a reference to its FakeMidiOutDevices, so it must be destroyed before the
 * device list.
 */
#include "fakes/FakeMidiOutDevices.h"

#include "core/midi/ShortMessage.h"

namespace lumeko::testing {

namespace {

class FakePort final : public MidiOutPort {
public:
    FakePort(FakeMidiOutDevices& owner, int deviceId)
        : owner_(owner)
        , deviceId_(deviceId) {
        // Opening and closing both change openCount and add to the log, so openPorts() and events
        // follow each port's lifetime.
        ++owner_.openCount;
        owner_.events.push_back({FakeMidiOutDevices::Event::Kind::Open, deviceId_, 0});
    }
    ~FakePort() override {
        --owner_.openCount;
        owner_.events.push_back({FakeMidiOutDevices::Event::Kind::Close, deviceId_, 0});
    }
    void sendShortMessage(std::uint32_t message) override {
        owner_.events.push_back({FakeMidiOutDevices::Event::Kind::Send, deviceId_, message});
    }
    void reset() override {
        owner_.events.push_back({FakeMidiOutDevices::Event::Kind::Reset, deviceId_, 0});
    }

private:
    FakeMidiOutDevices& owner_;
    int deviceId_;
};

} // namespace

FakeMidiOutDevices::FakeMidiOutDevices(QStringList deviceNames)
    : names(std::move(deviceNames)) {}

QString FakeMidiOutDevices::name(int deviceId) const {
    return deviceId >= 0 && deviceId < count() ? names[deviceId] : QString();
}

std::unique_ptr<MidiOutPort> FakeMidiOutDevices::open(int deviceId) {
    // failingDevices is checked first. Ids below Mapper or not below count() are refused, and the
    // Mapper id is refused too when the list has no devices.
    if (failingDevices.count(deviceId) || deviceId < Mapper || deviceId >= count() ||
        (deviceId == Mapper && count() == 0))
        return nullptr;
    return std::make_unique<FakePort>(*this, deviceId);
}

std::vector<std::uint32_t> FakeMidiOutDevices::messages() const {
    std::vector<std::uint32_t> sent;
    for (const Event& e : events) {
        if (e.kind == Event::Kind::Send)
            sent.push_back(e.message);
    }
    return sent;
}

// A note-on with velocity above 0 adds one and a note-off or a zero-velocity note-on subtracts
// one, per (channel, note). For example, two note-ons and one note-off on (0, 60) give {(0, 60):
// 1}.
std::map<std::pair<int, int>, int> FakeMidiOutDevices::soundingNotes() const {
    std::map<std::pair<int, int>, int> balance;
    for (std::uint32_t m : messages()) {
        const auto key = std::make_pair(midi::channelOf(m), midi::data1Of(m));
        if (midi::kindOf(m) == midi::NoteOn && midi::data2Of(m) > 0)
            ++balance[key];
        else if (midi::kindOf(m) == midi::NoteOff ||
                 (midi::kindOf(m) == midi::NoteOn && midi::data2Of(m) == 0))
            --balance[key];
    }
    std::map<std::pair<int, int>, int> sounding;
    // Only positive balances are kept, so extra note-offs never show up as negative entries.
    for (const auto& [key, count] : balance) {
        if (count > 0)
            sounding[key] = count;
    }
    return sounding;
}

} // namespace lumeko::testing
