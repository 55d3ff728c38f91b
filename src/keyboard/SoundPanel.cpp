/*
 * Builds the sound controls as children of the client area and wires the ones the panel drives
 * itself. The chord spinner and the option buttons feed the ChordSelector, whose changed signal
 * brings the spinner, label and options back in line through showChord. The octave spinner sets
 * the NoteEngine's offset. The other spinners and buttons are only created and handed out through
 * the accessors. createControls must run before any connect, since the connections read the
 * pointers it fills.
 */
#include "keyboard/SoundPanel.h"

#include "keyboard/ChordSelector.h"
#include "keyboard/ClickableLabel.h"
#include "keyboard/NoteEngine.h"
#include "keyboard/PanelLabels.h"
#include "keyboard/Spinner.h"
#include "keyboard/WindowFonts.h"
#include "midi/ModSynth.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace lumeko {

namespace {

// The light cream orange of the panel labels.
const QColor PanelLabelColour(255, 224, 192);
constexpr int OctaveSemitones = 12;

// The sunken cream panel used by every value label; without autoFillBackground the label would not
// paint its Window colour and the cream would not show.
QLabel* panelLabel(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setFont(fonts::songTi());
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, PanelLabelColour);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

// The range is given before the value, so the start value is placed within the range it belongs
// to.
Spinner* spinner(QWidget* parent, const QPoint& topLeft, int minimum, int maximum, int value) {
    auto* bar = new Spinner(parent);
    bar->move(topLeft);
    bar->setRange(minimum, maximum);
    bar->setValue(value);
    return bar;
}

// A checkable push button, which stays down while checked, serves for sustain and mute.
QPushButton* pushCheckBox(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* box = new QPushButton(text, parent);
    box->setCheckable(true);
    box->setGeometry(geometry);
    box->setFont(fonts::songTi());
    return box;
}

QRadioButton* optionButton(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* option = new QRadioButton(text, parent);
    option->setGeometry(geometry);
    option->setFont(fonts::songTi());
    return option;
}

} // namespace

// The ChordSelector is a child of the panel and is deleted with it, while the controls belong to
// the client area.
SoundPanel::SoundPanel(QWidget* clientArea, ModSynth& synth, NoteEngine& engine, QObject* parent)
    : QObject(parent)
    , synth_(synth)
    , engine_(engine)
    , chordSelector_(new ChordSelector(this)) {
    createControls(clientArea);

    connect(vsbChord_, &Spinner::valueChanged, chordSelector_, &ChordSelector::setBarValue);
    connect(option1_[0], &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            chordSelector_->selectOption(true);
    });
    connect(option1_[1], &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            chordSelector_->selectOption(false);
    });
    connect(chordSelector_, &ChordSelector::changed, this, &SoundPanel::showChord);
    connect(chordSelector_, &ChordSelector::chordTypeChanged, &engine_, &NoteEngine::setChordType);
    // The connection above carries only later changes, so the engine gets the selector's current
    // chord type once here.
    engine_.setChordType(chordSelector_->chordType());

    connect(vsbOctave_, &Spinner::valueChanged, this, &SoundPanel::octaveChanged);
}

SoundPanel::~SoundPanel() = default;

void SoundPanel::createControls(QWidget* parent) {
    lblChannel_ = panelLabel(parent, {12, 10, 112, 23}, panellabels::channel(0));
    lblPan_ = panelLabel(parent, {12, 35, 112, 23}, panellabels::pan(64));
    lblModulation_ = panelLabel(parent, {12, 59, 112, 23}, panellabels::modulation(0));
    lblVolume_ = panelLabel(parent, {139, 11, 112, 23}, panellabels::volume(100));
    lblReverb_ = panelLabel(parent, {139, 35, 112, 23}, panellabels::reverb(0));
    lblChorus_ = panelLabel(parent, {139, 59, 112, 23}, panellabels::chorus(0));

    lblInfo_ = new QLabel(QStringLiteral("点击选择模拟乐器"), parent);
    lblInfo_->setGeometry(296, 16, 149, 13);
    lblInfo_->setAlignment(Qt::AlignCenter);

    lblInstrument_ = new ClickableLabel(parent);
    lblInstrument_->setText(QStringLiteral("大钢琴"));
    lblInstrument_->setGeometry(268, 36, 222, 21);
    lblInstrument_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblInstrument_->setAlignment(Qt::AlignCenter);
    lblInstrument_->setAutoFillBackground(true);
    // Copies lblChannel_'s cream palette, so lblChannel_ must be created before this label.
    lblInstrument_->setPalette(lblChannel_->palette());
    lblInstrument_->setFont(fonts::instrumentLabel());

    lblOctave_ = panelLabel(parent, {519, 8, 112, 23}, panellabels::octave(0));
    lblChord_ = panelLabel(parent, {519, 35, 112, 23}, chordSelector_->label());

    // The spinners sit over the right ends of their labels.
    vsbChannel_ = spinner(parent, {104, 12}, 0, 15, 0);
    vsbPan_ = spinner(parent, {104, 37}, 0, 127, 64);
    vsbModulation_ = spinner(parent, {104, 61}, 0, 127, 0);
    vsbVolume_ = spinner(parent, {232, 12}, 0, 127, 100);
    vsbReverb_ = spinner(parent, {232, 36}, 0, 127, 0);
    vsbChorus_ = spinner(parent, {232, 60}, 0, 127, 0);
    vsbOctave_ = spinner(parent, {612, 8}, -3, 4, 0);
    // Starts at the selector's bar value; the spinner is connected to setBarValue only after
    // createControls, so this does not feed back.
    vsbChord_ = spinner(parent, {612, 36}, 0, 10, chordSelector_->barValue());

    chkSustain_ = pushCheckBox(parent, {388, 64, 55, 17}, QStringLiteral("长音"));
    chkMute_ = pushCheckBox(parent, {448, 64, 55, 17}, QStringLiteral("静音"));
    option1_[0] = optionButton(parent, {520, 64, 53, 17}, QStringLiteral("单音"));
    option1_[1] = optionButton(parent, {580, 64, 49, 17}, QStringLiteral("和弦"));
    // Checked before the toggled connections exist, so selectOption is not called for this start
    // state.
    option1_[1]->setChecked(true);
}

QWidget* SoundPanel::firstControl() const {
    return vsbChannel_;
}

void SoundPanel::mnuNew() {
    // The octave is reset on the spinner, whose valueChanged is connected to octaveChanged, rather
    // than on the engine directly.
    chordSelector_->setBarValue(3);
    vsbOctave_->setValue(0);
    synth_.resetChannels();
    // After resetChannels the label shows channel 0's instrument.
    lblInstrument_->setText(synth_.channel(0).instrumentName);
}

void SoundPanel::showChord() {
    {
        // vsbChord_'s valueChanged goes to setBarValue; without the blocker, moving the spinner to
        // the selector's value would call back into the selector.
        const QSignalBlocker blocker(vsbChord_);
        vsbChord_->setValue(chordSelector_->barValue());
    }
    lblChord_->setText(chordSelector_->label());
    // Checking one option unchecks the other; neither runs its click again.
    const QSignalBlocker blockSingle(option1_[0]);
    const QSignalBlocker blockChord(option1_[1]);
    option1_[chordSelector_->singleNoteSelected() ? 0 : 1]->setChecked(true);
}

void SoundPanel::octaveChanged(int value) {
    // One spinner step is one octave, so the range -3..4 gives offsets from -36 to +48 semitones;
    // for example -2 gives -24.
    engine_.setOctaveOffset(OctaveSemitones * value);
    lblOctave_->setText(panellabels::octave(value));
}

} // namespace lumeko
