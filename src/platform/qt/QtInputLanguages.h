#pragma once

#include "core/system/InputLanguages.h"

namespace lumeko {

// Input languages where the desktop has no per-program keyboard layouts to switch (X11,
// Wayland, macOS). The window that has the keyboard focus is the foreground window. The
// one "language" offered is the plain keyboard, and activating it resets any composition the
// input method has started, so that the next letter key plays. The window and its keys never
// enable the input method in the first place (see InputLanguageTimer).
class QtInputLanguages final : public InputLanguages {
public:
    static constexpr Layout PlainKeyboard = 1;

    WindowHandle foregroundWindow() override;
    std::vector<Layout> installedLayouts(int maxCount) override;
    bool isInputMethod(Layout layout) override;
    void activate(Layout layout) override;
};

} // namespace lumeko
