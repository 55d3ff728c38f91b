/*
 * Answers the input-language queries from Qt alone: the focused window stands for the foreground
 * window, and one plain-keyboard layout is the whole list.
 */
#include "platform/qt/QtInputLanguages.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWindow>

namespace lumeko {

InputLanguages::WindowHandle QtInputLanguages::foregroundWindow() {
    const QWindow* window = QGuiApplication::focusWindow();
    // 0 when no window of this program has the keyboard focus.
    return window ? static_cast<WindowHandle>(window->winId()) : 0;
}

std::vector<InputLanguages::Layout> QtInputLanguages::installedLayouts(int maxCount) {
    // A maxCount below 1 leaves room for nothing, so the list is empty.
    if (maxCount < 1)
        return {};
    return {PlainKeyboard};
}

bool QtInputLanguages::isInputMethod(Layout layout) {
    return layout != PlainKeyboard;
}

void QtInputLanguages::activate(Layout layout) {
    if (layout == PlainKeyboard)
        QGuiApplication::inputMethod()->reset();
}

} // namespace lumeko
