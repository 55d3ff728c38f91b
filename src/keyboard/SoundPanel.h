#pragma once

#include <QObject>

#include <array>

class QAbstractButton;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace lumeko {

class ChordSelector;
class ClickableLabel;
class ModSynth;
class NoteEngine;
class Spinner;

// The sound controls above the keyboard: the panel labels with their spinners, the
// instrument label and its hint, sustain and mute, and the option buttons 单音 / 和弦.
// The controls are children of the window's client area, at their places in it.
class SoundPanel : public QObject {
    Q_OBJECT

public:
    SoundPanel(QWidget* clientArea, ModSynth& synth, NoteEngine& engine, QObject* parent = nullptr);
    ~SoundPanel() override;

    QLabel* lblChannel() const { return lblChannel_; }
    Spinner* vsbChannel() const { return vsbChannel_; }
    QLabel* lblPan() const { return lblPan_; }
    Spinner* vsbPan() const { return vsbPan_; }
    QLabel* lblModulation() const { return lblModulation_; }
    Spinner* vsbModulation() const { return vsbModulation_; }
    QLabel* lblVolume() const { return lblVolume_; }
    Spinner* vsbVolume() const { return vsbVolume_; }
    QLabel* lblReverb() const { return lblReverb_; }
    Spinner* vsbReverb() const { return vsbReverb_; }
    QLabel* lblChorus() const { return lblChorus_; }
    Spinner* vsbChorus() const { return vsbChorus_; }
    QLabel* lblInfo() const { return lblInfo_; }
    ClickableLabel* lblInstrument() const { return lblInstrument_; }
    QLabel* lblOctave() const { return lblOctave_; }
    Spinner* vsbOctave() const { return vsbOctave_; }
    QLabel* lblChord() const { return lblChord_; }
    Spinner* vsbChord() const { return vsbChord_; }
    QPushButton* chkSustain() const { return chkSustain_; }
    QPushButton* chkMute() const { return chkMute_; }
    // Option1 (0) 单音 and (1) 和弦.
    QRadioButton* option1(int index) const { return option1_.at(static_cast<std::size_t>(index)); }

    ChordSelector& chordSelector() const { return *chordSelector_; }

    // 新建: chord bar 3, octave 0, the sixteen default presets, channel 0 shown.
    void mnuNew();

    // The first control of the panel in the focus order.
    QWidget* firstControl() const;

private:
    void createControls(QWidget* clientArea);
    void showChord();
    void octaveChanged(int value);

    ModSynth& synth_;
    NoteEngine& engine_;
    ChordSelector* chordSelector_;

    QLabel* lblChannel_ = nullptr;
    Spinner* vsbChannel_ = nullptr;
    QLabel* lblPan_ = nullptr;
    Spinner* vsbPan_ = nullptr;
    QLabel* lblModulation_ = nullptr;
    Spinner* vsbModulation_ = nullptr;
    QLabel* lblVolume_ = nullptr;
    Spinner* vsbVolume_ = nullptr;
    QLabel* lblReverb_ = nullptr;
    Spinner* vsbReverb_ = nullptr;
    QLabel* lblChorus_ = nullptr;
    Spinner* vsbChorus_ = nullptr;
    QLabel* lblInfo_ = nullptr;
    ClickableLabel* lblInstrument_ = nullptr;
    QLabel* lblOctave_ = nullptr;
    Spinner* vsbOctave_ = nullptr;
    QLabel* lblChord_ = nullptr;
    Spinner* vsbChord_ = nullptr;
    QPushButton* chkSustain_ = nullptr;
    QPushButton* chkMute_ = nullptr;
    std::array<QRadioButton*, 2> option1_{};
};

} // namespace lumeko
