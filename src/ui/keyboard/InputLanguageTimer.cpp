/*
 * Starts a one-second QTimer on construction, and each tick passes the window's native handle to
 * the input-language guard. Construction also turns the input method off for the window and the
 * child widgets it has at that moment.
 */
#include "ui/keyboard/InputLanguageTimer.h"

#include <QWidget>
#include <QWindow>

namespace lumeko {

InputLanguageTimer::InputLanguageTimer(QWidget& window, InputLanguages& languages, QObject* parent)
    : QObject(parent)
    , window_(window)
    , guard_(languages) {
    keepInputMethodOff(window_);
    timer_.setInterval(IntervalMs);
    connect(&timer_, &QTimer::timeout, this, &InputLanguageTimer::tick);
    timer_.start();
}

void InputLanguageTimer::keepInputMethodOff(QWidget& window) {
    window.setAttribute(Qt::WA_InputMethodEnabled, false);
    // Only the widgets that exist now are covered; children added later keep their own setting.
    for (QWidget* child : window.findChildren<QWidget*>())
        child->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void InputLanguageTimer::tick() {
    // Until the window has been shown it has no handle and cannot be in front.
    const auto handle =
        window_.windowHandle()
            ? static_cast<InputLanguages::WindowHandle>(window_.windowHandle()->winId())
            : InputLanguages::WindowHandle{0};
    guard_.tick(handle);
}

} // namespace lumeko
