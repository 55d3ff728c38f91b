#pragma once

#include "core/system/InputLanguages.h"

namespace lumeko {

// Input languages of Windows: the foreground window, the keyboard layout list, ImmIsIME and
// ActivateKeyboardLayout. Windows only.
class WinInputLanguages final : public InputLanguages {
public:
    WindowHandle foregroundWindow() override;
    std::vector<Layout> installedLayouts(int maxCount) override;
    bool isInputMethod(Layout layout) override;
    void activate(Layout layout) override;
};

} // namespace lumeko
