/*
 * Scripts the system's foreground window, installed layouts and input-method set from public
 * fields, and logs each activation in order for the test to inspect.
 */
#pragma once

#include "core/system/InputLanguages.h"

#include <set>
#include <vector>

namespace lumeko::testing {

// A system with a scripted foreground window and input-language list; records activations.
class FakeInputLanguages final : public InputLanguages {
public:
    WindowHandle foregroundWindow() override { return foreground; }
    // Counts the call and keeps maxCount, but returns every scripted layout regardless of
    // maxCount.
    std::vector<Layout> installedLayouts(int maxCount) override {
        ++listCalls;
        lastMaxCount = maxCount;
        return layouts;
    }
    bool isInputMethod(Layout layout) override { return inputMethods.count(layout) != 0; }
    void activate(Layout layout) override { activated.push_back(layout); }

    WindowHandle foreground = 0;
    std::vector<Layout> layouts;
    std::set<Layout> inputMethods;
    std::vector<Layout> activated;
    int listCalls = 0;
    int lastMaxCount = 0;
};

} // namespace lumeko::testing
