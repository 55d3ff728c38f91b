#pragma once

#include <cstdint>
#include <vector>

namespace lumeko {

// The system's input languages, as far as the input-language guard needs them. Window and
// language handles are opaque numbers. No Qt here: the Windows implementation is also
// compiled on its own by the cross-compile check.
class InputLanguages {
public:
    using WindowHandle = std::uintptr_t;
    using Layout = std::uintptr_t;

    virtual ~InputLanguages() = default;

    // The window that receives keyboard input now, or 0.
    virtual WindowHandle foregroundWindow() = 0;
    // The installed input languages in the system's order, at most `maxCount` of them.
    virtual std::vector<Layout> installedLayouts(int maxCount) = 0;
    // Whether typing in this language goes through an input method editor.
    virtual bool isInputMethod(Layout layout) = 0;
    // Makes this language the program's input language.
    virtual void activate(Layout layout) = 0;
};

} // namespace lumeko
