#pragma once

#include "core/practice/PracticeOptions.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace lumeko {

// The practice dialog: how to practise the song just chosen — waiting or in time, the
// speed, a loop of some steps, the metronome and the count-in, and for a song that does not
// know its beat, the beat. Reached by mouse and by Tab, Space, Enter and Esc.
class PracticeDialog : public QDialog {
    Q_OBJECT

public:
    // songKnowsItsBeat: a score or a MIDI file; a recording asks for a beat.
    PracticeDialog(const PracticeOptions& current, int stepCount, bool songKnowsItsBeat,
                   QWidget* parent = nullptr);

    PracticeOptions options() const;

    // Shows the dialog; nothing when it is cancelled.
    static std::optional<PracticeOptions> ask(const PracticeOptions& current, int stepCount,
                                              bool songKnowsItsBeat, QWidget* parent);

private:
    void updateEnabled();

    QRadioButton* waitButton_;
    QRadioButton* inTimeButton_;
    QSpinBox* speedBox_;
    QCheckBox* loopBox_;
    QSpinBox* firstStepBox_;
    QSpinBox* lastStepBox_;
    QSpinBox* cleanRunsBox_;
    QComboBox* afterLoopBox_;
    QCheckBox* metronomeBox_;
    QCheckBox* countInBox_;
    QSpinBox* beatBox_; // nullptr when the song knows its beat
};

} // namespace lumeko
