/*
 * Sends every outgoing message through one optional port opened from the device list, and keeps
 * each channel's preset so it can be sent again whenever a port opens. Start-up calls
 * findMidiOutDevices and then openMidiOut. Failures are reported through message boxes.
 */
#include "core/midi/MidiOutput.h"

#include "core/midi/ShortMessage.h"
#include "core/system/MessageBoxes.h"

namespace lumeko {

namespace {
const QString Terminating = QStringLiteral("\r\n\r\nTerminating...");
}

MidiOutput::MidiOutput(MidiOutDevices& devices, MessageBoxes& messages)
    : devices_(devices)
    , messages_(messages) {}

MidiOutput::~MidiOutput() = default;

bool MidiOutput::findMidiOutDevices() {
    deviceCount_ = devices_.count();
    if (deviceCount_ == 0) {
        messages_.critical(ErrorTitle, QStringLiteral("Unable to detect any midi output devices.") +
                                           Terminating);
        return false;
    }
    return true;
}

bool MidiOutput::openMidiOut() {
    // MidiOutDevices::Mapper is the device id used at start-up.
    port_ = devices_.open(MidiOutDevices::Mapper);
    if (!port_) {
        messages_.critical(ErrorTitle,
                           QStringLiteral("Unable to open midi output device.") + Terminating);
        return false;
    }
    return true;
}

void MidiOutput::sendShortMessage(std::uint32_t message) {
    if (port_)
        port_->sendShortMessage(message);
}

void MidiOutput::resetChannels() {
    channels_ = defaultChannels();
    resendChannels();
}

void MidiOutput::resendChannels() {
    for (int channel = 0; channel < ChannelCount; ++channel)
        resendChannel(channel);
}

void MidiOutput::resendChannel(int channel) {
    // at() throws for a channel outside the preset array.
    const auto& c = channels_.at(static_cast<std::size_t>(channel));
    sendShortMessage(midi::programChange(channel, c.program));
    sendShortMessage(midi::controlChange(channel, midi::Volume, c.volume));
    sendShortMessage(midi::controlChange(channel, midi::Pan, c.pan));
    sendShortMessage(midi::controlChange(channel, midi::ReverbDepth, c.reverb));
    sendShortMessage(midi::controlChange(channel, midi::ChorusDepth, c.chorus));
    sendShortMessage(midi::controlChange(channel, midi::Modulation, c.modulation));
    // The sustain flag becomes 127 when on and 0 when off.
    sendShortMessage(midi::controlChange(channel, midi::Sustain, c.sustain ? 127 : 0));
}

bool MidiOutput::switchMidiOut(int menuIndex, const QString& caption) {
    // The old port is reset and closed first, so a failed open leaves no port at all.
    closePort();
    // Menu item n maps to device id n-1, so item 0 gives -1.
    port_ = devices_.open(menuIndex - 1);
    if (!port_) {
        messages_.critical(ErrorTitle, QStringLiteral("Unable To Open ") + caption);
        return false;
    }
    // The new device starts with nothing set, so every stored preset is sent to it.
    resendChannels();
    return true;
}

void MidiOutput::applyInstrumentChoice(int channelIndex, const InstrumentChoice& choice) {
    // The preset is stored even when no port is open, so a later resend still applies it.
    sendShortMessage(midi::programChange(channelIndex, choice.program));
    auto& c = channel(channelIndex);
    c.program = choice.program;
    c.instrumentName = choice.name;
}

void MidiOutput::closeMidiOut() {
    closePort();
}

void MidiOutput::closePort() {
    if (port_) {
        // The port is reset before it is destroyed.
        port_->reset();
        port_.reset();
    }
}

} // namespace lumeko
