#pragma once

#include "core/midi/ChannelSettings.h"
#include "core/system/MidiOutDevices.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace lumeko {

class MessageBoxes;

// Owns the one open MIDI output port and the sixteen channel presets for the whole run.
// Every message the program sends goes through sendShortMessage().
class MidiOutput {
public:
    MidiOutput(MidiOutDevices& devices, MessageBoxes& messages);
    ~MidiOutput();

    MidiOutput(const MidiOutput&) = delete;
    MidiOutput& operator=(const MidiOutput&) = delete;

    // Start-up: counts the devices; shows the error and returns false when there are none.
    bool findMidiOutDevices();
    // Start-up: opens the mapper; shows the error and returns false when it fails.
    bool openMidiOut();

    int deviceCount() const { return deviceCount_; }
    // Whether the system has any output device now; unlike findMidiOutDevices, says nothing.
    bool hasDevices() const { return devices_.count() > 0; }
    QString deviceName(int deviceId) const { return devices_.name(deviceId); }
    bool hasOpenPort() const { return port_ != nullptr; }

    // Sends one packed message; dropped silently while no port is open.
    void sendShortMessage(std::uint32_t message);

    // Loads the default presets and sends them, 7 messages per channel.
    void resetChannels();
    // Sends the stored presets of all channels again.
    void resendChannels();
    // Sends the stored preset of one channel again.
    void resendChannel(int channel);
    // Moves to the device of a device-menu item (index 0 is the mapper). On failure shows
    // "Unable To Open " with the caption and leaves no port open.
    bool switchMidiOut(int menuIndex, const QString& caption);
    // Program change on the channel, then stores the choice in its preset.
    void applyInstrumentChoice(int channel, const InstrumentChoice& choice);
    // Shutdown: resets and closes the port.
    void closeMidiOut();

    Channels& channels() { return channels_; }
    const Channels& channels() const { return channels_; }
    ChannelSettings& channel(int index) { return channels_.at(static_cast<std::size_t>(index)); }

private:
    void closePort();

    MidiOutDevices& devices_;
    MessageBoxes& messages_;
    std::unique_ptr<MidiOutPort> port_;
    int deviceCount_ = 0;
    Channels channels_{};
};

} // namespace lumeko
