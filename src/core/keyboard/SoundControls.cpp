/*
 * Holds the sound panel's bar values, labels, sustain, mute and instrument name, and turns each
 * change into its effect. A new channel loads that channel's preset into the controls. The octave
 * goes to the note engine in semitones. The other bars are stored in the current preset and sent
 * as control changes. The bar, sustain and mute setters ignore an unchanged value, so loading a
 * preset sends only what differs.
 */
#include "core/keyboard/SoundControls.h"

#include "core/desktop/InstrumentNames.h"
#include "core/keyboard/NoteEngine.h"
#include "core/keyboard/PanelLabels.h"
#include "core/midi/Chords.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"

#include <algorithm>

namespace lumeko {

namespace {

constexpr int OctaveSemitones = 12;
constexpr int SustainDown = 127;

struct BarInfo {
    int minimum;
    int maximum;
    int initial;
    QString (*label)(int);
};

const BarInfo& info(SoundControls::Bar bar) {
    // Indexed by the Bar enum, so the rows must follow its order: channel, volume, pan, reverb,
    // chorus, modulation, octave.
    static const BarInfo bars[SoundControls::BarCount] = {
        {0, 15, 0, &panellabels::channel}, {0, 127, 100, &panellabels::volume},
        {0, 127, 64, &panellabels::pan},   {0, 127, 0, &panellabels::reverb},
        {0, 127, 0, &panellabels::chorus}, {0, 127, 0, &panellabels::modulation},
        {-3, 4, 0, &panellabels::octave},
    };
    return bars[static_cast<std::size_t>(bar)];
}

} // namespace

SoundControls::SoundControls(MidiOutput& synth, NoteEngine& engine, QObject* parent)
    : QObject(parent)
    , synth_(synth)
    , engine_(engine)
    , instrumentName_(QStringLiteral("大钢琴")) {
    // Values and labels are set directly, without barChanged, so construction sends nothing to the
    // port.
    for (int i = 0; i < BarCount; ++i) {
        const BarInfo& bar = info(static_cast<Bar>(i));
        values_[static_cast<std::size_t>(i)] = bar.initial;
        labels_[static_cast<std::size_t>(i)] = bar.label(bar.initial);
    }
    // The engine gets the selector's current chord type now, and every later change through the
    // connection.
    engine_.setChordType(chord_.chordType());
    connect(&chord_, &ChordSelector::chordTypeChanged, &engine_, &NoteEngine::setChordType);
    connect(&chord_, &ChordSelector::changed, this, &SoundControls::changed);
}

int SoundControls::minimum(Bar bar) {
    return info(bar).minimum;
}
int SoundControls::maximum(Bar bar) {
    return info(bar).maximum;
}

void SoundControls::setValue(Bar bar, int value) {
    // Out-of-range input is clamped before the comparison: volume 200 becomes 127, and if it
    // already was 127 nothing happens.
    value = std::clamp(value, minimum(bar), maximum(bar));
    if (value == values_[index(bar)])
        return;
    values_[index(bar)] = value;
    labels_[index(bar)] = info(bar).label(value);
    barChanged(bar);
    emit changed();
}

void SoundControls::barChanged(Bar bar) {
    const int v = value(bar);
    switch (bar) {
    case Bar::Channel:
        engine_.setCurChannel(v);
        // The instrument hint is hidden on the percussion channel, 9.
        infoVisible_ = v != PercussionChannel;
        applyChannelToControls();
        break;
    case Bar::Octave:
        // The bar counts octaves and the engine semitones: -3 becomes -36.
        engine_.setOctaveOffset(OctaveSemitones * v);
        break;
    default:
        storeAndSend(bar, v);
        break;
    }
}

void SoundControls::storeAndSend(Bar bar, int v) {
    // Written before sending, so the preset and the port agree; a later switch back to this
    // channel reloads this value.
    ChannelSettings& preset = synth_.channel(curChannel());
    int controller = 0;
    switch (bar) {
    case Bar::Volume:
        preset.volume = v;
        controller = midi::Volume;
        break;
    case Bar::Pan:
        preset.pan = v;
        controller = midi::Pan;
        break;
    case Bar::Reverb:
        preset.reverb = v;
        controller = midi::ReverbDepth;
        break;
    case Bar::Chorus:
        preset.chorus = v;
        controller = midi::ChorusDepth;
        break;
    case Bar::Modulation:
        preset.modulation = v;
        controller = midi::Modulation;
        break;
    default:
        return;
    }
    synth_.sendShortMessage(midi::controlChange(curChannel(), controller, v));
}

void SoundControls::setSustain(bool on) {
    if (on == sustain_)
        return;
    sustain_ = on;
    synth_.channel(curChannel()).sustain = on;
    // The pedal goes down at 127 and up at 0.
    synth_.sendShortMessage(midi::controlChange(curChannel(), midi::Sustain, on ? SustainDown : 0));
    emit changed();
}

void SoundControls::setMute(bool on) {
    if (on == mute_)
        return;
    mute_ = on;
    // Nothing is sent: the note engine stops starting notes on a muted channel.
    synth_.channel(curChannel()).mute = on;
    emit changed();
}

void SoundControls::setInstrumentName(const QString& name) {
    // Unlike the other setters, this emits changed even when the name is the one already shown.
    instrumentName_ = name;
    emit changed();
}

void SoundControls::applyChannelToControls() {
    // A copy: each handler stores its value back into the preset while this runs.
    const ChannelSettings preset = synth_.channel(curChannel());
    setInstrumentName(preset.instrumentName);
    setValue(Bar::Volume, preset.volume);
    setValue(Bar::Pan, preset.pan);
    setValue(Bar::Reverb, preset.reverb);
    setValue(Bar::Chorus, preset.chorus);
    setValue(Bar::Modulation, preset.modulation);
    setSustain(preset.sustain);
    setMute(preset.mute);
}

void SoundControls::resetSound() {
    chord_.setBarValue(chords::Major7th);
    setValue(Bar::Octave, 0);
    synth_.resetChannels();
    setValue(Bar::Channel, 0);
    // The presets were reset before channel 0 was chosen. If channel 0 was already current,
    // setValue returned early, so this call shows the fresh preset. Otherwise the channel change
    // already applied it, and this call finds every control equal.
    applyChannelToControls();
}

void SoundControls::instrumentLabelPressed(int button, const InstrumentChooserRun& runChooser) {
    if (button != NoteEngine::LeftButton || curChannel() == PercussionChannel)
        return;
    const std::optional<InstrumentChoice> choice = runChooser(instrumentName_);
    if (!choice)
        return;
    synth_.applyInstrumentChoice(curChannel(), *choice);
    setInstrumentName(choice->name);
}

void SoundControls::chooseProgram(int program) {
    // Program numbers outside 0..InstrumentCount-1 are ignored, so the index into
    // instrumentNames() stays in range.
    if (curChannel() == PercussionChannel || program < 0 || program >= InstrumentCount)
        return;
    const InstrumentChoice choice{instrumentNames()[program], program};
    synth_.applyInstrumentChoice(curChannel(), choice);
    setInstrumentName(choice.name);
}

} // namespace lumeko
