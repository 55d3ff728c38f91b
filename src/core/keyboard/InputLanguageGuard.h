#pragma once

#include "core/system/InputLanguages.h"

namespace lumeko {

// Makes the letter keys play: each time the main window comes to the front it switches the
// program to the first installed input language that is not an input method editor. It acts
// only on the transition, so a user who switches to an input method by hand while the window
// stays in front keeps it. Driven by a 1-second timer.
class InputLanguageGuard {
public:
    // GetKeyboardLayoutList is asked for at most this many languages.
    static constexpr int MaxLayouts = 25;

    explicit InputLanguageGuard(InputLanguages& languages)
        : languages_(languages) {}

    // One timer tick; `mainWindow` is the main window's handle.
    void tick(InputLanguages::WindowHandle mainWindow);

    bool wasForeground() const { return wasForeground_; }

private:
    void switchToPlainLanguage();

    InputLanguages& languages_;
    bool wasForeground_ = false;
};

} // namespace lumeko
