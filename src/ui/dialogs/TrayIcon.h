#pragma once

#include <QObject>
#include <QSystemTrayIcon>

class QMenu;
class QWidget;

namespace lumeko {

// The notification-area icon: the main window's icon with its title at load as the tip. A
// left click brings back a hidden or minimised window in the state it had before; the right
// button opens the tray menu (托盘), whose own items act.
// The icon lives from the window's load to its unload.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    // The state a hidden or minimised window comes back in; never minimised.
    enum class RestoreState { Normal, Maximised };

    // Starts remembering the window's state (a minimised window counts as normal unless it
    // was maximised before).
    TrayIcon(QWidget& window, QMenu& trayMenu, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Shows the icon, with the window's icon and the tray menu as its pop-up menu.
    void addIcon();
    // Sets the tip once; later title changes do not reach it.
    void setTip(const QString& tip);
    // Removes the icon.
    void removeIcon();

    RestoreState stateBeforeHiding() const { return stateBeforeHiding_; }
    // The left button's action: a window that is hidden or minimised comes back in the
    // remembered state and gets the focus; an open window is left as it is.
    void restoreWindow();

    QSystemTrayIcon& icon() { return icon_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void rememberState();

    QWidget& window_;
    QMenu& trayMenu_;
    QSystemTrayIcon icon_;
    RestoreState stateBeforeHiding_ = RestoreState::Normal;
};

} // namespace lumeko
