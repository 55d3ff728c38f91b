#pragma once

#include "core/system/MidiInPorts.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace lumeko {

class MessageBoxes;
class MidiOutput;
class NoteEngine;
class SoundControls;

// Plays what a MIDI keyboard sends as the program's own controls would: notes through the
// note engine's input notes, the sustain pedal as the 长音 switch, program changes as the
// instrument chooser. Everything goes to the channel the panel shows, whatever channel the
// message came on.
class MidiInputHandler {
public:
    MidiInputHandler(NoteEngine& engine, SoundControls& controls, MidiOutput& synth);

    void handle(std::uint32_t message);

private:
    NoteEngine& engine_;
    SoundControls& controls_;
    MidiOutput& synth_;
};

// The one open MIDI input port: none at start, then the port last chosen from the device
// menu or the command line. Closing or switching it releases the notes it still holds.
class MidiInput : public QObject {
    Q_OBJECT

public:
    MidiInput(MidiInPorts& ports, NoteEngine& engine, SoundControls& controls, MidiOutput& synth,
              MessageBoxes& messages, QObject* parent = nullptr);
    ~MidiInput() override;

    int portCount() const { return ports_.count(); }
    QString portName(int index) const { return ports_.name(index); }
    // The first port whose name contains `part` (case-sensitive).
    std::optional<int> findPort(const QString& part) const;

    // Closes the open port and opens port `index`. When it cannot be opened, shows
    // "Unable To Open " and the port's name under the error title and leaves no port open.
    bool open(int index);
    void close();
    // The open port, or nothing.
    std::optional<int> openPort() const { return openIndex_; }

signals:
    // The open port changed: opened, closed, failed to open, or its source went away.
    void openPortChanged();

private:
    void closePort();
    void onSourceLost(unsigned generation);

    MidiInPorts& ports_;
    NoteEngine& engine_;
    MessageBoxes& messages_;
    MidiInputHandler handler_;
    std::unique_ptr<MidiInPort> port_;
    std::optional<int> openIndex_;
    // Counts the ports opened, so that a late report of a lost source concerns only its own.
    unsigned generation_ = 0;
};

} // namespace lumeko
