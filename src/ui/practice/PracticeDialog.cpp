/*
 * A modal dialog that fills its controls from the current PracticeOptions and, through options(),
 * reads them back into a new PracticeOptions. ask builds the dialog, runs it, and returns options
 * only when it was accepted. The step spin boxes run from 1 to the step count, and the last step's
 * minimum follows the first step's value. updateEnabled runs at construction and on every loop or
 * mode toggle, so the loop controls are enabled only while looping and the count-in box only in
 * in-time mode.
 */
#include "ui/practice/PracticeDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace lumeko {

namespace {

// Sets the range before the value and clamps the value into it: lowest 1, highest 8 and value 12
// give 8.
QSpinBox* spinBox(int lowest, int highest, int value, const QString& suffix, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(lowest, highest);
    box->setValue(std::clamp(value, lowest, highest));
    box->setSuffix(suffix);
    return box;
}

} // namespace

// A step count of 0 or less still gives ranges of 1..1. beatBox_ is created only when the song
// does not know its beat, and every later use checks it for null.
PracticeDialog::PracticeDialog(const PracticeOptions& current, int stepCount, bool songKnowsItsBeat,
                               QWidget* parent)
    : QDialog(parent)
    , waitButton_(new QRadioButton(tr("等待(&W)"), this))
    , inTimeButton_(new QRadioButton(tr("节奏(&R)"), this))
    , speedBox_(spinBox(LowestPracticeSpeed, HighestPracticeSpeed, current.speedPercent,
                        QStringLiteral(" %"), this))
    , loopBox_(new QCheckBox(tr("循环练习(&L)"), this))
    , firstStepBox_(spinBox(1, std::max(1, stepCount), 1, {}, this))
    , lastStepBox_(spinBox(1, std::max(1, stepCount), std::max(1, stepCount), {}, this))
    , cleanRunsBox_(spinBox(1, 20, 3, {}, this))
    , afterLoopBox_(new QComboBox(this))
    , metronomeBox_(new QCheckBox(tr("节拍器(&M)"), this))
    , countInBox_(new QCheckBox(tr("预备拍(&C)"), this))
    , beatBox_(songKnowsItsBeat ? nullptr
                                : spinBox(20, 300, current.beatsPerMinute, tr(" 拍/分"), this)) {
    setWindowTitle(tr("练习方式"));
    // Grouping makes the two radio buttons exclusive, so exactly one mode is checked.
    auto* modes = new QButtonGroup(this);
    modes->addButton(waitButton_);
    modes->addButton(inTimeButton_);
    (current.mode == PracticeMode::InTime ? inTimeButton_ : waitButton_)->setChecked(true);
    waitButton_->setToolTip(tr("每一步都等你弹对了再往下"));
    inTimeButton_->setToolTip(tr("乐曲按节奏进行，每一步都要按时弹"));

    speedBox_->setSingleStep(5);
    afterLoopBox_->addItems({tr("然后练习整首"), tr("然后结束")});
    // Loop values are applied only when a loop exists; otherwise the defaults stay: steps 1 to the
    // last step and 3 clean runs. A step beyond the range is clamped by the spin box.
    if (current.loop) {
        loopBox_->setChecked(true);
        firstStepBox_->setValue(current.loop->firstStep);
        lastStepBox_->setValue(current.loop->lastStep);
        cleanRunsBox_->setValue(current.loop->cleanRunsNeeded);
        // Index 0 means "then the whole song" and 1 means "then end"; options() maps it back the
        // same way.
        afterLoopBox_->setCurrentIndex(current.loop->thenWholeSong ? 0 : 1);
    }
    metronomeBox_->setChecked(current.metronome);
    countInBox_->setChecked(current.countIn);
    countInBox_->setToolTip(tr("节奏练习开始前先响一小节节拍"));

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(waitButton_);
    modeRow->addWidget(inTimeButton_);
    modeRow->addStretch();

    auto* loopRow = new QHBoxLayout;
    loopRow->addWidget(new QLabel(tr("从第"), this));
    loopRow->addWidget(firstStepBox_);
    loopRow->addWidget(new QLabel(tr("步到第"), this));
    loopRow->addWidget(lastStepBox_);
    loopRow->addWidget(new QLabel(tr("步"), this));
    loopRow->addStretch();
    auto* cleanRow = new QHBoxLayout;
    cleanRow->addWidget(new QLabel(tr("连续"), this));
    cleanRow->addWidget(cleanRunsBox_);
    cleanRow->addWidget(new QLabel(tr("次无错"), this));
    cleanRow->addWidget(afterLoopBox_);
    cleanRow->addStretch();

    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(metronomeBox_);
    soundRow->addWidget(countInBox_);
    soundRow->addStretch();

    auto* form = new QFormLayout;
    form->addRow(tr("方式："), modeRow);
    form->addRow(tr("速度(&S)："), speedBox_);
    // The loop checkbox stands as the row's label, with the step range beside it.
    form->addRow(loopBox_, loopRow);
    form->addRow(QString(), cleanRow);
    form->addRow(tr("节拍："), soundRow);
    if (beatBox_)
        form->addRow(tr("节拍速度(&B)："), beatBox_);

    auto* buttons = new QDialogButtonBox(this);
    // The Start button is the default, so Enter accepts the dialog.
    buttons->addButton(tr("开始(&O)"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(loopBox_, &QCheckBox::toggled, this, &PracticeDialog::updateEnabled);
    // Because the buttons are exclusive, switching to wait also toggles the in-time button, so
    // this one connection covers both modes.
    connect(inTimeButton_, &QRadioButton::toggled, this, &PracticeDialog::updateEnabled);
    // The loop's last step is never before its first.
    connect(firstStepBox_, &QSpinBox::valueChanged, lastStepBox_,
            [this](int first) { lastStepBox_->setMinimum(first); });
    // The connection above only catches later changes; this applies the rule to the initial
    // values. If a saved loop has last before first, raising the minimum also raises the last
    // step's value.
    lastStepBox_->setMinimum(firstStepBox_->value());
    // Sets the initial enabled state, since no toggle has fired yet.
    updateEnabled();
}

void PracticeDialog::updateEnabled() {
    const bool loop = loopBox_->isChecked();
    for (QWidget* widget :
         {static_cast<QWidget*>(firstStepBox_), static_cast<QWidget*>(lastStepBox_),
          static_cast<QWidget*>(cleanRunsBox_), static_cast<QWidget*>(afterLoopBox_)})
        widget->setEnabled(loop);
    countInBox_->setEnabled(inTimeButton_->isChecked());
}

// Starts from a default PracticeOptions. loop stays empty when unchecked, and beatsPerMinute keeps
// the default, not current's value, when there is no beat box. The count-in state is read even
// while its box is disabled.
PracticeOptions PracticeDialog::options() const {
    PracticeOptions options;
    options.mode = inTimeButton_->isChecked() ? PracticeMode::InTime : PracticeMode::Wait;
    options.speedPercent = speedBox_->value();
    if (loopBox_->isChecked())
        options.loop = PracticeLoop{firstStepBox_->value(), lastStepBox_->value(),
                                    cleanRunsBox_->value(), afterLoopBox_->currentIndex() == 0};
    options.metronome = metronomeBox_->isChecked();
    options.countIn = countInBox_->isChecked();
    if (beatBox_)
        options.beatsPerMinute = beatBox_->value();
    return options;
}

std::optional<PracticeOptions> PracticeDialog::ask(const PracticeOptions& current, int stepCount,
                                                   bool songKnowsItsBeat, QWidget* parent) {
    // The dialog lives on the stack; exec blocks until Start, Cancel or Esc closes it.
    PracticeDialog dialog(current, stepCount, songKnowsItsBeat, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
}

} // namespace lumeko
