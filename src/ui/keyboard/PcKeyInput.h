#pragma once

#include <QObject>

class QWidget;

namespace lumeko {

class PcKeyboard;

// Key preview for a window: sees the window's key events before the focused control,
// without consuming them, and feeds them to the PC keyboard. Key-ups that go to another
// window of the program (a pop-up menu, a dialog) still release held keys, and when the
// window loses the keyboard every held key is released.
class PcKeyInput : public QObject {
    Q_OBJECT

public:
    PcKeyInput(QWidget& window, PcKeyboard& keyboard, QObject* parent = nullptr);
    ~PcKeyInput() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyEvent(const QObject* receiver, const QEvent& event);

    QWidget& window_;
    PcKeyboard& keyboard_;
};

} // namespace lumeko
