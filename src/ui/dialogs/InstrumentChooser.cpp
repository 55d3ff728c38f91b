#include "ui/dialogs/InstrumentChooser.h"

#include "core/desktop/InstrumentNames.h"
#include "ui/common/CenterForm.h"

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

InstrumentChooser::InstrumentChooser(const QString& current, QWidget* parent)
    : QDialog(parent)
    , instrumentList_(new QListWidget(this))
    , okButton_(new QPushButton(tr("选择(&O)"), this))
    , cancelButton_(new QPushButton(tr("取消(&C)"), this)) {
    setWindowTitle(tr("选择模拟乐器"));
    instrumentList_->setGeometry(twips(120, 120, 8175, 3450));
    QPalette palette = instrumentList_->palette();
    palette.setColor(QPalette::Base, QColor(255, 224, 192));
    palette.setColor(QPalette::Text, Qt::black);
    instrumentList_->setPalette(palette);
    okButton_->setGeometry(twips(4800, 3660, 1035, 315));
    cancelButton_->setGeometry(twips(6420, 3660, 1035, 315));
    // Neither button is the dialog's default: Enter clicks a focused button, and chooses
    // the selected entry from the list.
    okButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    // The list, then 取消, then 选择: the focus order of the dialog.
    setTabOrder(instrumentList_, cancelButton_);
    setTabOrder(cancelButton_, okButton_);

    for (const QString& name : instrumentNames())
        instrumentList_->addItem(shownInstrumentName(name));
    // The first entry equal to the current name is selected; none when there is none.
    const int currentRow = instrumentNames().indexOf(current);
    if (currentRow >= 0) {
        instrumentList_->setCurrentRow(currentRow);
        instrumentList_->scrollToItem(instrumentList_->item(currentRow),
                                      QAbstractItemView::PositionAtCenter);
    }
    setFixedSize(OuterSize);

    connect(okButton_, &QPushButton::clicked, this, &InstrumentChooser::onOk);
    connect(cancelButton_, &QPushButton::clicked, this, &InstrumentChooser::onCancel);
    connect(instrumentList_, &QListWidget::itemDoubleClicked, this, &InstrumentChooser::onOk);
}

std::optional<InstrumentChoice> InstrumentChooser::choose(const QString& current, QWidget* parent) {
    InstrumentChooser dialog(current, parent);
    dialog.exec();
    return dialog.choice();
}

void InstrumentChooser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The outer size is the one given: the frame, where the window system has one, comes
    // out of the client area.
    if (const QWindow* window = windowHandle()) {
        const QMargins frame = window->frameMargins();
        setFixedSize(OuterSize - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    }
    centerForm(*this);
}

void InstrumentChooser::onOk() {
    const QList<QListWidgetItem*> selected = instrumentList_->selectedItems();
    if (selected.isEmpty()) {
        choice_.reset();
    } else {
        // The program keeps the Chinese name, whatever the list shows.
        const int program = instrumentList_->row(selected.first());
        choice_ = InstrumentChoice{instrumentNames()[program], program};
    }
    accept();
}

void InstrumentChooser::onCancel() {
    choice_.reset();
    reject();
}

void InstrumentChooser::closeEvent(QCloseEvent* event) {
    // Closing the window by any other means is a cancel.
    choice_.reset();
    QDialog::closeEvent(event);
}

void InstrumentChooser::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        onCancel();
        return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // A focused button is clicked by Enter; anywhere else Enter takes the selection.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            onOk();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace lumeko
