#include "platform/qt/QtMessageBoxes.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace lumeko {

namespace {

// A title bar holds, beside its text, the window's icon and its buttons (minimize, maximize,
// close), each about as wide as the bar is high.
constexpr int TitleBarSymbols = 4;

// How wide a box must be for the window system to show its title whole.
int widthForTitle(const QString& title) {
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    const int symbol = 2 * metrics.height();
    return metrics.horizontalAdvance(title) + TitleBarSymbols * symbol;
}

// Shows a modal box over the active window and returns the button that closed it. The box
// is at least as wide as its title: the window system shortens a longer one ("关…").
QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title, text, buttons, QApplication::activeWindow());
    // The box takes its width from its layout, so a row as wide as the title widens it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(
            new QSpacerItem(widthForTitle(title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

MessageBoxes::Answer answerOf(QMessageBox::StandardButton button) {
    return button == QMessageBox::Yes ? MessageBoxes::Answer::Yes : MessageBoxes::Answer::No;
}

} // namespace

void QtMessageBoxes::critical(const QString& title, const QString& text) {
    showBox(QMessageBox::Critical, title, text, QMessageBox::Ok);
}

void QtMessageBoxes::information(const QString& title, const QString& text) {
    showBox(QMessageBox::Information, title, text, QMessageBox::Ok);
}

void QtMessageBoxes::warning(const QString& title, const QString& text) {
    showBox(QMessageBox::Warning, title, text, QMessageBox::Ok);
}

MessageBoxes::Answer QtMessageBoxes::question(const QString& title, const QString& text) {
    return answerOf(
        showBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No));
}

void QtMessageBoxes::plain(const QString& title, const QString& text) {
    showBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
}

MessageBoxes::Answer QtMessageBoxes::plainQuestion(const QString& title, const QString& text) {
    return answerOf(showBox(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No));
}

} // namespace lumeko
