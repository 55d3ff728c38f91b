#pragma once

#include <QObject>

class QWidget;

namespace lumeko {

class PcKeyboard;

// Key preview for a window: sees the window's key events before the focused control,
// without consuming them, and feeds them to the PC keyboard. Key-ups that go to another
// window of the program (a pop-up menu, a dialog) still release held keys, and when the
// window loses the keyboard every held key is released. A key that plays is never taken
// by an access key or shortcut of the window: Alt+F plays F; nor, once a menu has closed,
// by the menu bar.
class PcKeyInput : public QObject {
    Q_OBJECT

public:
    PcKeyInput(QWidget& window, PcKeyboard& keyboard, QObject* parent = nullptr);
    ~PcKeyInput() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyEvent(const QObject* receiver, const QEvent& event);
    bool playsKey(const QEvent& event) const;
    // Takes the keyboard back from the window's menu bar when no menu is open.
    void leaveMenuBar();

    QWidget& window_;
    PcKeyboard& keyboard_;
};

} // namespace lumeko
