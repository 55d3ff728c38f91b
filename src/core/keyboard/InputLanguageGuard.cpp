#include "core/keyboard/InputLanguageGuard.h"

namespace lumeko {

void InputLanguageGuard::tick(InputLanguages::WindowHandle mainWindow) {
    const bool now = mainWindow != 0 && languages_.foregroundWindow() == mainWindow;
    if (now == wasForeground_)
        return;
    wasForeground_ = now;
    if (now)
        switchToPlainLanguage();
}

void InputLanguageGuard::switchToPlainLanguage() {
    for (const InputLanguages::Layout layout : languages_.installedLayouts(MaxLayouts)) {
        if (languages_.isInputMethod(layout))
            continue;
        languages_.activate(layout);
        return;
    }
    // Only input methods are installed: the language stays as it is.
}

} // namespace lumeko
