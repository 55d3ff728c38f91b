#include "core/keyboard/MidiInput.h"

#include "core/keyboard/NoteEngine.h"
#include "core/keyboard/SoundControls.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"
#include "core/system/MessageBoxes.h"

namespace lumeko {

namespace {
// A pedal counts as down from the middle of its range, as synthesizers read it.
constexpr int SustainDownFrom = 64;
} // namespace

MidiInputHandler::MidiInputHandler(NoteEngine& engine, SoundControls& controls, MidiOutput& synth)
    : engine_(engine)
    , controls_(controls)
    , synth_(synth) {}

void MidiInputHandler::handle(std::uint32_t message) {
    const int status = midi::statusOf(message);
    // Data bytes without a status, and system messages (clock, sensing, ...), play nothing.
    if (status < midi::NoteOff || status >= midi::SystemMessage)
        return;
    const int kind = midi::kindOf(message);
    const int data1 = midi::data1Of(message);
    const int data2 = midi::data2Of(message);
    switch (kind) {
    case midi::NoteOn:
        if (data2 > 0) {
            engine_.pressNote(data1, data2);
            break;
        }
        // A note-on with velocity 0 is a note-off.
        [[fallthrough]];
    case midi::NoteOff:
        engine_.releaseNote(data1);
        break;
    case midi::ControlChange:
        if (data1 == midi::Sustain)
            controls_.setSustain(data2 >= SustainDownFrom);
        else
            synth_.sendShortMessage(midi::controlChange(controls_.curChannel(), data1, data2));
        break;
    case midi::ProgramChange:
        controls_.chooseProgram(data1);
        break;
    default:
        // Key pressure, channel pressure and pitch bend, moved to the current channel.
        synth_.sendShortMessage(midi::pack(kind + controls_.curChannel(), data1, data2));
        break;
    }
}

MidiInput::MidiInput(MidiInPorts& ports, NoteEngine& engine, SoundControls& controls,
                     MidiOutput& synth, MessageBoxes& messages, QObject* parent)
    : QObject(parent)
    , ports_(ports)
    , engine_(engine)
    , messages_(messages)
    , handler_(engine, controls, synth) {}

MidiInput::~MidiInput() {
    closePort();
}

std::optional<int> MidiInput::findPort(const QString& part) const {
    for (int index = 0; index < ports_.count(); ++index) {
        if (ports_.name(index).contains(part, Qt::CaseSensitive))
            return index;
    }
    return std::nullopt;
}

bool MidiInput::open(int index) {
    closePort();
    const unsigned generation = ++generation_;
    MidiInReceiver receiver;
    receiver.message = [this](std::uint32_t message) { handler_.handle(message); };
    // The port reports from inside its own code: it is closed from the event loop instead.
    receiver.sourceLost = [this, generation] {
        QMetaObject::invokeMethod(
            this, [this, generation] { onSourceLost(generation); }, Qt::QueuedConnection);
    };
    port_ = ports_.open(index, std::move(receiver));
    if (!port_) {
        emit openPortChanged();
        messages_.critical(ErrorTitle, QStringLiteral("Unable To Open ") + ports_.name(index));
        return false;
    }
    openIndex_ = index;
    emit openPortChanged();
    return true;
}

void MidiInput::close() {
    const bool wasOpen = port_ != nullptr;
    closePort();
    if (wasOpen)
        emit openPortChanged();
}

void MidiInput::closePort() {
    // The port first: afterwards no message can start a note that nothing would stop.
    port_.reset();
    openIndex_.reset();
    engine_.releaseInputNotes();
}

void MidiInput::onSourceLost(unsigned generation) {
    if (generation == generation_)
        close();
}

} // namespace lumeko
