#pragma once

#include "core/system/MidiOutDevices.h"

#include <QElapsedTimer>
#include <QFile>

#include <memory>

namespace lumeko {

// Appends every short message sent to a text file, one line each: microseconds since the
// log was opened, a blank and the eight hex digits of the packed value. Troubleshooting
// output that also lets tests and benchmarks see what the program sent, and when.
class MidiLog {
public:
    explicit MidiLog(const QString& path);

    bool isOpen() const { return file_.isOpen(); }
    QString errorString() const { return file_.errorString(); }
    void write(std::uint32_t message);

private:
    QFile file_;
    QElapsedTimer clock_;
};

// Wraps a device list so that every port it opens also writes to a MidiLog.
class LoggingMidiOutDevices final : public MidiOutDevices {
public:
    LoggingMidiOutDevices(MidiOutDevices& inner, MidiLog& log);

    int count() const override { return inner_.count(); }
    QString name(int deviceId) const override { return inner_.name(deviceId); }
    std::unique_ptr<MidiOutPort> open(int deviceId) override;

private:
    MidiOutDevices& inner_;
    MidiLog& log_;
};

} // namespace lumeko
