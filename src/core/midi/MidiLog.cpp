/*
 * Writes each sent short message as one timestamped hex line to an append-only file, and wraps a
 * device list so that every port it opens forwards each message to the real port and then logs it.
 * Both wrappers hold the MidiLog by reference, so it must outlive them.
 */
#include "core/midi/MidiLog.h"

#include <cstdio>

namespace lumeko {

MidiLog::MidiLog(const QString& path)
    : file_(path) {
    // Unbuffered, so a reader sees every line the moment the message leaves.
    file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    clock_.start();
}

void MidiLog::write(std::uint32_t message) {
    // When the file failed to open, messages still reach the device; only the log line is skipped.
    if (!file_.isOpen())
        return;
    char line[48];
    // For example, message 0x00643C90 sent 1.5 ms after opening gives the line "1500 00643C90".
    const int length = std::snprintf(line, sizeof line, "%lld %08X\n",
                                     static_cast<long long>(clock_.nsecsElapsed() / 1000),
                                     static_cast<unsigned>(message));
    file_.write(line, length);
}

namespace {

class LoggingPort final : public MidiOutPort {
public:
    LoggingPort(std::unique_ptr<MidiOutPort> inner, MidiLog& log)
        : inner_(std::move(inner))
        , log_(log) {}

    void sendShortMessage(std::uint32_t message) override {
        inner_->sendShortMessage(message);
        // The driver call comes first, so the logged time falls after the message has gone out.
        log_.write(message);
    }
    void reset() override { inner_->reset(); }

private:
    std::unique_ptr<MidiOutPort> inner_;
    MidiLog& log_;
};

} // namespace

LoggingMidiOutDevices::LoggingMidiOutDevices(MidiOutDevices& inner, MidiLog& log)
    : inner_(inner)
    , log_(log) {}

std::unique_ptr<MidiOutPort> LoggingMidiOutDevices::open(int deviceId) {
    auto port = inner_.open(deviceId);
    if (!port)
        return nullptr;
    return std::make_unique<LoggingPort>(std::move(port), log_);
}

} // namespace lumeko
