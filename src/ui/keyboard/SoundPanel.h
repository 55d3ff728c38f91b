#pragma once

#include "core/keyboard/SoundControls.h"

#include <QObject>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace lumeko {

class ClickableLabel;
class MidiOutput;
class NoteEngine;
class Spinner;

// The sound controls above the keyboard: the panel labels with their spinners, the
// instrument label and its hint, sustain and mute, and the option buttons 单音 / 和弦. The
// controls are children of the window's client area, at their places in it; they show
// SoundControls and forward the user's changes to it.
class SoundPanel : public QObject {
    Q_OBJECT

public:
    using Bar = SoundControls::Bar;

    SoundPanel(QWidget* clientArea, MidiOutput& synth, NoteEngine& engine,
               QObject* parent = nullptr);
    ~SoundPanel() override;

    SoundControls& controls() { return controls_; }
    // Runs the instrument chooser as a modal dialog (set by the window).
    void setInstrumentChooser(SoundControls::InstrumentChooserRun runChooser);
    // 新建.
    void resetSound() { controls_.resetSound(); }

    Spinner* bar(Bar bar) const { return bars_[static_cast<std::size_t>(bar)]; }
    QLabel* barLabel(Bar bar) const { return labels_[static_cast<std::size_t>(bar)]; }
    QLabel* channelLabel() const { return barLabel(Bar::Channel); }
    Spinner* channelSpinner() const { return bar(Bar::Channel); }
    QLabel* panLabel() const { return barLabel(Bar::Pan); }
    Spinner* panSpinner() const { return bar(Bar::Pan); }
    QLabel* modulationLabel() const { return barLabel(Bar::Modulation); }
    Spinner* modulationSpinner() const { return bar(Bar::Modulation); }
    QLabel* volumeLabel() const { return barLabel(Bar::Volume); }
    Spinner* volumeSpinner() const { return bar(Bar::Volume); }
    QLabel* reverbLabel() const { return barLabel(Bar::Reverb); }
    Spinner* reverbSpinner() const { return bar(Bar::Reverb); }
    QLabel* chorusLabel() const { return barLabel(Bar::Chorus); }
    Spinner* chorusSpinner() const { return bar(Bar::Chorus); }
    QLabel* octaveLabel() const { return barLabel(Bar::Octave); }
    Spinner* octaveSpinner() const { return bar(Bar::Octave); }
    QLabel* hintLabel() const { return hintLabel_; }
    ClickableLabel* instrumentLabel() const { return instrumentLabel_; }
    QLabel* chordLabel() const { return chordLabel_; }
    Spinner* chordSpinner() const { return chordSpinner_; }
    QPushButton* sustainButton() const { return sustainButton_; }
    QPushButton* muteButton() const { return muteButton_; }
    QRadioButton* singleNoteButton() const { return playModeButtons_[0]; }
    QRadioButton* chordButton() const { return playModeButtons_[1]; }

    // The first control of the panel in the focus order.
    QWidget* firstControl() const;

private:
    void createControls(QWidget* clientArea);
    void connectControls();
    // Shows the state of SoundControls in the widgets, without running their handlers.
    void showState();

    SoundControls controls_;
    SoundControls::InstrumentChooserRun runChooser_;
    std::array<QLabel*, SoundControls::BarCount> labels_{};
    std::array<Spinner*, SoundControls::BarCount> bars_{};
    QLabel* hintLabel_ = nullptr;
    ClickableLabel* instrumentLabel_ = nullptr;
    QLabel* chordLabel_ = nullptr;
    Spinner* chordSpinner_ = nullptr;
    QPushButton* sustainButton_ = nullptr;
    QPushButton* muteButton_ = nullptr;
    std::array<QRadioButton*, 2> playModeButtons_{};
};

} // namespace lumeko
