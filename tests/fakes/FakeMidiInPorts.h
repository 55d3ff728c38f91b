#pragma once

#include "core/system/MidiInPorts.h"

#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

namespace lumeko::testing {

// Input ports for tests: the test names the ports, makes some fail to open, and plays
// messages into the open one as its driver would deliver them on the window thread.
class FakeMidiInPorts final : public MidiInPorts {
public:
    explicit FakeMidiInPorts(QStringList portNames = {})
        : names(std::move(portNames)) {}

    int count() const override { return static_cast<int>(names.size()); }
    QString name(int index) const override {
        return index >= 0 && index < count() ? names[index] : QString();
    }
    std::unique_ptr<MidiInPort> open(int index, MidiInReceiver receiver) override {
        if (index < 0 || index >= count() || failingPorts.count(index))
            return nullptr;
        return std::make_unique<Port>(*this, index, std::move(receiver));
    }

    // The port open now, or -1.
    int openPort() const { return open_ ? open_->index : -1; }
    int opened() const { return openedCount; }

    // Delivers messages from the open port; false when no port is open.
    bool send(std::initializer_list<std::uint32_t> messages) {
        for (const std::uint32_t message : messages) {
            if (!open_)
                return false;
            open_->receiver.message(message);
        }
        return true;
    }
    // The open port's source goes away.
    bool loseSource() {
        if (!open_)
            return false;
        open_->receiver.sourceLost();
        return true;
    }

    QStringList names;
    std::set<int> failingPorts;
    int openedCount = 0;

private:
    struct Port final : MidiInPort {
        Port(FakeMidiInPorts& owner, int portIndex, MidiInReceiver portReceiver)
            : ports(owner)
            , index(portIndex)
            , receiver(std::move(portReceiver)) {
            ports.open_ = this;
            ++ports.openedCount;
        }
        ~Port() override {
            if (ports.open_ == this)
                ports.open_ = nullptr;
        }

        FakeMidiInPorts& ports;
        int index;
        MidiInReceiver receiver;
    };

    Port* open_ = nullptr;
};

} // namespace lumeko::testing
