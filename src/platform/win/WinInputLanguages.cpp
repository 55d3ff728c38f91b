/*
 * Maps the input-language queries onto Win32: a Layout is an HKL cast to an integer and back, and
 * the installed layouts come from GetKeyboardLayoutList.
 */
#include "platform/win/WinInputLanguages.h"

#include <windows.h>

#include <imm.h>

namespace lumeko {

namespace {
HKL toHkl(InputLanguages::Layout layout) {
    return reinterpret_cast<HKL>(layout);
}
} // namespace

InputLanguages::WindowHandle WinInputLanguages::foregroundWindow() {
    return reinterpret_cast<WindowHandle>(GetForegroundWindow());
}

std::vector<InputLanguages::Layout> WinInputLanguages::installedLayouts(int maxCount) {
    // A zero or negative maxCount gives an empty buffer, and GetKeyboardLayoutList is then not
    // called.
    std::vector<HKL> handles(static_cast<std::size_t>(maxCount > 0 ? maxCount : 0));
    // The returned count of layouts copied bounds the loop, so unfilled entries are never read.
    const int count = handles.empty() ? 0 : GetKeyboardLayoutList(maxCount, handles.data());
    std::vector<Layout> layouts;
    for (int i = 0; i < count; ++i)
        layouts.push_back(reinterpret_cast<Layout>(handles[static_cast<std::size_t>(i)]));
    return layouts;
}

bool WinInputLanguages::isInputMethod(Layout layout) {
    return ImmIsIME(toHkl(layout)) == TRUE;
}

void WinInputLanguages::activate(Layout layout) {
    ActivateKeyboardLayout(toHkl(layout), 0);
}

} // namespace lumeko
