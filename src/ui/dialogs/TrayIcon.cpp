#include "ui/dialogs/TrayIcon.h"

#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace lumeko {

TrayIcon::TrayIcon(QWidget& window, QMenu& trayMenu, QObject* parent)
    : QObject(parent)
    , window_(window)
    , trayMenu_(trayMenu) {
    rememberState();
    window_.installEventFilter(this);
}

TrayIcon::~TrayIcon() {
    window_.removeEventFilter(this);
}

void TrayIcon::addIcon() {
    icon_.setIcon(window_.windowIcon());
    icon_.setContextMenu(&trayMenu_);
    connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::onActivated,
            Qt::UniqueConnection);
    icon_.show();
}

void TrayIcon::setTip(const QString& tip) {
    icon_.setToolTip(tip);
}

void TrayIcon::removeIcon() {
    disconnect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
    icon_.hide();
}

void TrayIcon::restoreWindow() {
    if (window_.isVisible() && !window_.isMinimized())
        return;
    window_.setWindowState(stateBeforeHiding_ == RestoreState::Maximised ? Qt::WindowMaximized
                                                                         : Qt::WindowNoState);
    window_.show();
    window_.raise();
    window_.activateWindow();
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ &&
        (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize))
        rememberState();
    return QObject::eventFilter(watched, event);
}

void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason) {
    // A double click has restored the window already on its first click; the pop-up menu
    // is opened by the icon itself (Context).
    if (reason == QSystemTrayIcon::Trigger)
        restoreWindow();
}

void TrayIcon::rememberState() {
    // Qt keeps the maximised flag while the window is minimised, so minimising a maximised
    // window still brings it back maximised.
    stateBeforeHiding_ = window_.windowState().testFlag(Qt::WindowMaximized)
                             ? RestoreState::Maximised
                             : RestoreState::Normal;
}

} // namespace lumeko
