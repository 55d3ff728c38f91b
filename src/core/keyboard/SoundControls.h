#pragma once

#include "core/keyboard/ChordSelector.h"
#include "core/midi/ChannelSettings.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace lumeko {

class MidiOutput;
class NoteEngine;

// The sound panel's controls as values, and what their changes do: each change is stored
// into the preset of the current channel and sent on that channel at once. Setting a
// control runs its change handler only when the value differs from the one it holds, as a
// control of the window would; the chord bar follows ChordSelector. The panel's widgets
// show this state and forward the user's changes.
class SoundControls : public QObject {
    Q_OBJECT

public:
    enum class Bar { Channel, Volume, Pan, Reverb, Chorus, Modulation, Octave };
    static constexpr int BarCount = 7;

    SoundControls(MidiOutput& synth, NoteEngine& engine, QObject* parent = nullptr);

    static int minimum(Bar bar);
    static int maximum(Bar bar);

    int value(Bar bar) const { return values_[index(bar)]; }
    const QString& label(Bar bar) const { return labels_[index(bar)]; }
    bool sustain() const { return sustain_; }
    bool mute() const { return mute_; }
    // The instrument name the panel shows, and whether the hint above it (点击选择模拟乐器)
    // shows: not on the percussion channel.
    const QString& instrumentName() const { return instrumentName_; }
    bool infoVisible() const { return infoVisible_; }
    int curChannel() const { return value(Bar::Channel); }
    ChordSelector& chord() { return chord_; }
    const ChordSelector& chord() const { return chord_; }

    void setValue(Bar bar, int value);
    void setSustain(bool on);
    void setMute(bool on);
    void setInstrumentName(const QString& name);

    // Shows the preset of the current channel in the controls; each control whose value
    // changes sends it again on the current channel.
    void applyChannelToControls();
    // 新建: chord bar 3, octave 0, the sixteen default presets, channel 0, its preset shown.
    void resetSound();
    // Shows the instrument chooser with the name now shown; nothing when the user chose
    // nothing.
    using InstrumentChooserRun = std::function<std::optional<InstrumentChoice>(const QString&)>;
    // A press on the instrument label. With the left button and off the percussion channel
    // it runs the chooser and applies its choice to the current channel.
    void instrumentLabelPressed(int button, const InstrumentChooserRun& runChooser);
    // Chooses General MIDI program 0..127 for the current channel as the chooser does: the
    // program change, the preset and the label. Nothing on the percussion channel.
    void chooseProgram(int program);

signals:
    // A value, a label or the hint changed; the views read the state again.
    void changed();

private:
    static std::size_t index(Bar bar) { return static_cast<std::size_t>(bar); }
    void barChanged(Bar bar);
    void storeAndSend(Bar bar, int value);

    MidiOutput& synth_;
    NoteEngine& engine_;
    ChordSelector chord_;
    std::array<int, BarCount> values_{};
    std::array<QString, BarCount> labels_;
    bool sustain_ = false;
    bool mute_ = false;
    QString instrumentName_;
    bool infoVisible_ = true;
};

} // namespace lumeko
