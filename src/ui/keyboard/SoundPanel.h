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
class ModSynth;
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

    SoundPanel(QWidget* clientArea, ModSynth& synth, NoteEngine& engine, QObject* parent = nullptr);
    ~SoundPanel() override;

    SoundControls& controls() { return controls_; }
    // Runs the instrument chooser as a modal dialog (set by the window).
    void setInstrumentChooser(std::function<void()> runChooser);
    // 新建.
    void mnuNew() { controls_.mnuNew(); }

    Spinner* bar(Bar bar) const { return bars_[static_cast<std::size_t>(bar)]; }
    QLabel* barLabel(Bar bar) const { return labels_[static_cast<std::size_t>(bar)]; }
    QLabel* lblChannel() const { return barLabel(Bar::Channel); }
    Spinner* vsbChannel() const { return bar(Bar::Channel); }
    QLabel* lblPan() const { return barLabel(Bar::Pan); }
    Spinner* vsbPan() const { return bar(Bar::Pan); }
    QLabel* lblModulation() const { return barLabel(Bar::Modulation); }
    Spinner* vsbModulation() const { return bar(Bar::Modulation); }
    QLabel* lblVolume() const { return barLabel(Bar::Volume); }
    Spinner* vsbVolume() const { return bar(Bar::Volume); }
    QLabel* lblReverb() const { return barLabel(Bar::Reverb); }
    Spinner* vsbReverb() const { return bar(Bar::Reverb); }
    QLabel* lblChorus() const { return barLabel(Bar::Chorus); }
    Spinner* vsbChorus() const { return bar(Bar::Chorus); }
    QLabel* lblOctave() const { return barLabel(Bar::Octave); }
    Spinner* vsbOctave() const { return bar(Bar::Octave); }
    QLabel* lblInfo() const { return lblInfo_; }
    ClickableLabel* lblInstrument() const { return lblInstrument_; }
    QLabel* lblChord() const { return lblChord_; }
    Spinner* vsbChord() const { return vsbChord_; }
    QPushButton* chkSustain() const { return chkSustain_; }
    QPushButton* chkMute() const { return chkMute_; }
    // Option1 (0) 单音 and (1) 和弦.
    QRadioButton* option1(int index) const { return option1_.at(static_cast<std::size_t>(index)); }

    // The first control of the panel in the focus order.
    QWidget* firstControl() const;

private:
    void createControls(QWidget* clientArea);
    void connectControls();
    // Shows the state of SoundControls in the widgets, without running their handlers.
    void showState();

    SoundControls controls_;
    std::function<void()> runChooser_;
    std::array<QLabel*, SoundControls::BarCount> labels_{};
    std::array<Spinner*, SoundControls::BarCount> bars_{};
    QLabel* lblInfo_ = nullptr;
    ClickableLabel* lblInstrument_ = nullptr;
    QLabel* lblChord_ = nullptr;
    Spinner* vsbChord_ = nullptr;
    QPushButton* chkSustain_ = nullptr;
    QPushButton* chkMute_ = nullptr;
    std::array<QRadioButton*, 2> option1_{};
};

} // namespace lumeko
