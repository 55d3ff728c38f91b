/*
 * Opens MIDI input ports through RtMidi and delivers their messages: RtMidi's thread packs each
 * short message into a MessageQueue built on the receiver's message handler. A one-second timer on
 * the opening thread checks by name that the source port still exists and calls sourceLost when it
 * has gone. open() finds the listed port again by name on a fresh client before opening it.
 */
#include "platform/rtmidi/SystemMidiInPorts.h"

#include "core/midi/MessageQueue.h"
#include "core/midi/ShortMessage.h"

#include <QTimer>

#include <RtMidi.h>

#include <chrono>

namespace lumeko {

namespace {

constexpr const char* InputPortName = "Lumeko input";
constexpr auto SourceCheckInterval = std::chrono::seconds(1);

class SystemInPort final : public MidiInPort {
public:
    SystemInPort(std::unique_ptr<RtMidiIn> in, std::string sourceName, MidiInReceiver receiver)
        : receiver_(std::move(receiver))
        , queue_(receiver_.message)
        , sourceName_(std::move(sourceName))
        , in_(std::move(in)) {
        // Drops SysEx, timing and active-sensing messages, so only short messages reach onMessage.
        in_->ignoreTypes(true, true, true);
        // The queue, not this object, is the callback's user data, so RtMidi's thread touches
        // nothing else of the port.
        in_->setCallback(&SystemInPort::onMessage, &queue_);
        sourceCheck_.setInterval(SourceCheckInterval);
        // The timer is the connection's context, so the lambda goes with it when the port is
        // destroyed.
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
        // Longer messages are dropped; shorter ones pack with missing data bytes as 0, e.g. bytes
        // {0xC0, 5} pack as status 0xC0, data1 5, data2 0.
        if (bytes == nullptr || bytes->empty() || bytes->size() > 3)
            return;
        const int data1 = bytes->size() > 1 ? (*bytes)[1] : 0;
        const int data2 = bytes->size() > 2 ? (*bytes)[2] : 0;
        static_cast<MessageQueue*>(queue)->push(midi::pack((*bytes)[0], data1, data2));
    }

    void checkSource() {
        // The port is known by name only, so a renamed or removed source counts as lost.
        if (portNumber(*in_, sourceName_))
            return;
        // Stopping first means sourceLost is called once for the loss, not again each second.
        sourceCheck_.stop();
        if (receiver_.sourceLost)
            receiver_.sourceLost();
    }

    MidiInReceiver receiver_;
    // Built from receiver_.message, so receiver_ must stay declared before it and be initialized
    // first.
    MessageQueue queue_;
    std::string sourceName_;
    QTimer sourceCheck_;
    std::unique_ptr<RtMidiIn> in_;
};

} // namespace

// Input ports keep RtMidi's warnings quiet whatever the output list shows.
SystemMidiInPorts::SystemMidiInPorts()
    : ports_(RtMidiPortList::take<RtMidiIn>(LibraryMessages::Quiet)) {}

std::unique_ptr<MidiInPort> SystemMidiInPorts::open(int index, MidiInReceiver receiver) {
    auto found = ports_.findAgain<RtMidiIn>(index);
    if (!found)
        return nullptr;
    auto port = std::make_unique<SystemInPort>(std::move(found->client), std::move(found->name),
                                               std::move(receiver));
    // On failure the port's destructor closes the client and stops the timer before nullptr is
    // returned.
    if (!port->open(found->number))
        return nullptr;
    return port;
}

} // namespace lumeko
