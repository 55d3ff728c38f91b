// The input-language guard on the real Windows calls: a window of this program in front,
// the system's own layout list and its input method flag.
#include "core/keyboard/InputLanguageGuard.h"
#include "platform/win/WinInputLanguages.h"

#include <windows.h>

#include <imm.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace lumeko;

namespace {

class ForegroundWindow {
public:
    ForegroundWindow() {
        // A minimal top-level window with the default window procedure, shown and made foreground
        // so the input-language calls see a window of this process in front.
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"LumekoInputLanguageTest";
        RegisterClassW(&windowClass);
        handle_ = CreateWindowExW(0, windowClass.lpszClassName, L"input language test",
                                  WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
        ShowWindow(handle_, SW_SHOW);
        SetForegroundWindow(handle_);
        // Pumping lets the show and activation messages be handled before a test asks which window
        // is in front.
        pumpMessages();
    }
    ~ForegroundWindow() { DestroyWindow(handle_); }
    ForegroundWindow(const ForegroundWindow&) = delete;
    ForegroundWindow& operator=(const ForegroundWindow&) = delete;

    InputLanguages::WindowHandle handle() const {
        // Converted to the guard's handle type, so it compares with what WinInputLanguages reports
        // and with 0.
        return reinterpret_cast<InputLanguages::WindowHandle>(handle_);
    }

    static void pumpMessages() {
        // 20 rounds of draining the queue, 10 ms apart: about 200 ms for the window to settle.
        for (int round = 0; round < 20; ++round) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            Sleep(10);
        }
    }

private:
    HWND handle_ = nullptr;
};

TEST(WindowsInputLanguages, SeeTheProgramsWindowInFront) {
    ForegroundWindow window;
    WinInputLanguages languages;
    ASSERT_NE(window.handle(), 0u);
    EXPECT_EQ(languages.foregroundWindow(), window.handle());
}

InputLanguages::Layout currentLayout() {
    // GetKeyboardLayout(0) gives the calling thread's active layout, which is what the guard
    // changes.
    return reinterpret_cast<InputLanguages::Layout>(GetKeyboardLayout(0));
}

TEST(WindowsInputLanguages, ListTheSystemsLayoutsWithTheirInputMethodFlag) {
    WinInputLanguages languages;
    const auto layouts = languages.installedLayouts(InputLanguageGuard::MaxLayouts);
    ASSERT_FALSE(layouts.empty());
    // The list is capped: as many layouts as the system reports, or MaxLayouts if there are more;
    // the active layout must be among them.
    EXPECT_EQ(static_cast<int>(layouts.size()),
              std::min(GetKeyboardLayoutList(0, nullptr), InputLanguageGuard::MaxLayouts));
    EXPECT_NE(std::find(layouts.begin(), layouts.end(), currentLayout()), layouts.end());
    // Wine reports its built-in IME for every layout; Windows only for real IMEs.
    for (const auto layout : layouts)
        EXPECT_EQ(languages.isInputMethod(layout),
                  ImmIsIME(reinterpret_cast<HKL>(layout)) != FALSE);
    // A cap of 0 gives no layouts.
    EXPECT_TRUE(languages.installedLayouts(0).empty());
}

TEST(WindowsInputLanguages, GuardSwitchesToTheFirstPlainLayoutWhenTheWindowComesToTheFront) {
    ForegroundWindow window;
    WinInputLanguages languages;
    InputLanguageGuard guard(languages);
    const auto before = currentLayout();

    // A handle one past the window's stands for some other window in front, so the guard does
    // nothing and the layout stays.
    guard.tick(window.handle() + 1);
    EXPECT_FALSE(guard.wasForeground());
    EXPECT_EQ(currentLayout(), before);

    // Now the window is in front: the guard records it and switches to the first listed layout
    // that is not an input method.
    guard.tick(window.handle());
    EXPECT_TRUE(guard.wasForeground());
    const auto layouts = languages.installedLayouts(InputLanguageGuard::MaxLayouts);
    const auto firstPlain = std::find_if(layouts.begin(), layouts.end(), [&](auto layout) {
        return !languages.isInputMethod(layout);
    });
    // With input methods only, the language stays as it was.
    EXPECT_EQ(currentLayout(), firstPlain != layouts.end() ? *firstPlain : before);
}

} // namespace
