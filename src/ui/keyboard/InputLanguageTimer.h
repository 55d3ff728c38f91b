#pragma once

#include "core/keyboard/InputLanguageGuard.h"

#include <QObject>
#include <QTimer>

class QWidget;

namespace lumeko {

// The main window's input-language timer: ticks the input-language guard every second from load to
// unload. It also keeps the input method off for the window and its buttons, so that letter keys
// arrive as plain key strokes wherever an input method would otherwise take them.
class InputLanguageTimer : public QObject {
    Q_OBJECT

public:
    static constexpr int IntervalMs = 1000;

    InputLanguageTimer(QWidget& window, InputLanguages& languages, QObject* parent = nullptr);

    void stop() { timer_.stop(); }
    bool isActive() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }

    // Turns the input method off for `window` and every widget on it.
    static void keepInputMethodOff(QWidget& window);

private:
    void tick();

    QWidget& window_;
    InputLanguageGuard guard_;
    QTimer timer_;
};

} // namespace lumeko
