#include "ui/dialogs/InstrumentChooser.h"

#include "ui/common/CenterForm.h"
#include "core/desktop/InstrumentNames.h"
#include "core/midi/ModSynth.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>

namespace lumeko {

namespace {

// The dialog's sizes are given in twips, 15 to a pixel at 96 dots per inch.
constexpr int TwipsPerPixel = 15;
constexpr QRect twips(int left, int top, int width, int height) {
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
            height / TwipsPerPixel};
}
// Outer size, frame included.
constexpr QSize OuterSize(8505 / TwipsPerPixel, 4575 / TwipsPerPixel);

} // namespace

FrmSynthInsts::FrmSynthInsts(ModSynth& synth, QWidget* parent)
    : QDialog(parent)
    , synth_(synth)
    , lstInstruments_(new QListWidget(this))
    , cmdOk_(new QPushButton(QStringLiteral("选择(&O)"), this))
    , cmdCancel_(new QPushButton(QStringLiteral("取消(&C)"), this)) {
    setWindowTitle(QStringLiteral("选择模拟乐器"));
    lstInstruments_->setGeometry(twips(120, 120, 8175, 3450));
    QPalette palette = lstInstruments_->palette();
    palette.setColor(QPalette::Base, QColor(255, 224, 192));
    palette.setColor(QPalette::Text, Qt::black);
    lstInstruments_->setPalette(palette);
    cmdOk_->setGeometry(twips(4800, 3660, 1035, 315));
    cmdCancel_->setGeometry(twips(6420, 3660, 1035, 315));
    // Neither button is the dialog's default: Enter clicks only a focused button.
    cmdOk_->setAutoDefault(false);
    cmdCancel_->setAutoDefault(false);
    // The list, then 取消, then 选择: the focus order of the dialog.
    setTabOrder(lstInstruments_, cmdCancel_);
    setTabOrder(cmdCancel_, cmdOk_);

    lstInstruments_->addItems(instrumentNames());
    // The first entry equal to the current name is selected; none when there is none.
    const int current = instrumentNames().indexOf(synth_.curInstrumentName());
    if (current >= 0) {
        lstInstruments_->setCurrentRow(current);
        lstInstruments_->scrollToItem(lstInstruments_->item(current),
                                      QAbstractItemView::PositionAtCenter);
    }
    setFixedSize(OuterSize);

    connect(cmdOk_, &QPushButton::clicked, this, &FrmSynthInsts::cmdOkClick);
    connect(cmdCancel_, &QPushButton::clicked, this, &FrmSynthInsts::cmdCancelClick);
    connect(lstInstruments_, &QListWidget::itemDoubleClicked, this, &FrmSynthInsts::cmdOkClick);
}

void FrmSynthInsts::choose(ModSynth& synth, QWidget* parent) {
    FrmSynthInsts dialog(synth, parent);
    dialog.exec();
}

void FrmSynthInsts::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The outer size is the one given: the frame, where the window system has one, comes
    // out of the client area.
    if (const QWindow* window = windowHandle()) {
        const QMargins frame = window->frameMargins();
        setFixedSize(OuterSize - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    }
    centerForm(*this);
}

void FrmSynthInsts::cmdOkClick() {
    const QList<QListWidgetItem*> selected = lstInstruments_->selectedItems();
    if (selected.isEmpty())
        synth_.setCurInstrument(QString(), -1);
    else
        synth_.setCurInstrument(selected.first()->text(), lstInstruments_->row(selected.first()));
    accept();
}

void FrmSynthInsts::cmdCancelClick() {
    synth_.setCurInstrument(QString(), synth_.curProgram());
    reject();
}

void FrmSynthInsts::closeEvent(QCloseEvent* event) {
    // Closing the window by any other means is a cancel.
    synth_.setCurInstrument(QString(), synth_.curProgram());
    QDialog::closeEvent(event);
}

void FrmSynthInsts::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        // Neither button is the dialog's cancel button: Esc does not close it.
        event->ignore();
        return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // A focused button is clicked by Enter; elsewhere Enter does nothing.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace lumeko
