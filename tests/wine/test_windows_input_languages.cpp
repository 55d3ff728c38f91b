// The input-language guard on the real Windows calls: a window of this program in front,
// the system's own layout list and its input method flag.
#include "core/keyboard/InputLanguageGuard.h"
#include "platform/win/WinInputLanguages.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace lumeko;

namespace {

class ForegroundWindow {
public:
    ForegroundWindow() {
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
        pumpMessages();
    }
    ~ForegroundWindow() { DestroyWindow(handle_); }
    ForegroundWindow(const ForegroundWindow&) = delete;
    ForegroundWindow& operator=(const ForegroundWindow&) = delete;

    InputLanguages::WindowHandle handle() const {
        return reinterpret_cast<InputLanguages::WindowHandle>(handle_);
    }

    static void pumpMessages() {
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

TEST(WindowsInputLanguages, ListTheThreadsOwnLayoutAmongThePlainOnes) {
    WinInputLanguages languages;
    const auto layouts = languages.installedLayouts(InputLanguageGuard::MaxLayouts);
    ASSERT_FALSE(layouts.empty());
    const auto current = reinterpret_cast<InputLanguages::Layout>(GetKeyboardLayout(0));
    EXPECT_NE(std::find(layouts.begin(), layouts.end(), current), layouts.end());
    // US English types letters directly.
    const auto usEnglish =
        reinterpret_cast<InputLanguages::Layout>(LoadKeyboardLayoutW(L"00000409", 0));
    EXPECT_FALSE(languages.isInputMethod(usEnglish));
    EXPECT_TRUE(languages.installedLayouts(0).empty());
}

TEST(WindowsInputLanguages, GuardSwitchesToAPlainLayoutWhenTheWindowComesToTheFront) {
    ForegroundWindow window;
    WinInputLanguages languages;
    InputLanguageGuard guard(languages);

    guard.tick(window.handle() + 1);
    EXPECT_FALSE(guard.wasForeground());

    guard.tick(window.handle());
    EXPECT_TRUE(guard.wasForeground());
    const auto current = reinterpret_cast<InputLanguages::Layout>(GetKeyboardLayout(0));
    EXPECT_FALSE(languages.isInputMethod(current));
    const auto layouts = languages.installedLayouts(InputLanguageGuard::MaxLayouts);
    const auto firstPlain = std::find_if(layouts.begin(), layouts.end(), [&](auto layout) {
        return !languages.isInputMethod(layout);
    });
    ASSERT_NE(firstPlain, layouts.end());
    EXPECT_EQ(current, *firstPlain);
}

} // namespace
