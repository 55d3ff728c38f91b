/*
 * Finds the taskbar's notification window by its class names and reports its screen rectangle,
 * along with the small-icon size and the cursor position, which it can also set.
 */
#include "platform/win/WinNotificationArea.h"

#include <windows.h>

namespace lumeko {

namespace {

HWND notifyWindow() {
    // Both lookups go by window class; when either window is missing, the queries that need it
    // return nullopt or do nothing.
    const HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    return taskbar ? FindWindowExA(taskbar, nullptr, "TrayNotifyWnd", nullptr) : nullptr;
}

} // namespace

std::optional<ScreenRect> WinNotificationArea::rectangle() {
    RECT rect{};
    const HWND window = notifyWindow();
    // nullopt when the window is missing or its rectangle cannot be read.
    if (!window || !GetWindowRect(window, &rect))
        return std::nullopt;
    return ScreenRect{rect.left, rect.top, rect.right, rect.bottom};
}

ScreenPoint WinNotificationArea::smallIconSize() {
    return {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
}

ScreenPoint WinNotificationArea::cursorPosition() {
    POINT point{};
    GetCursorPos(&point);
    return {point.x, point.y};
}

void WinNotificationArea::setCursorPosition(ScreenPoint point) {
    SetCursorPos(point.x, point.y);
}

void WinNotificationArea::yield() {
    // Sleep(0) gives up the rest of the time slice to any ready thread without a fixed wait.
    Sleep(0);
}

void WinNotificationArea::redraw() {
    // Invalidates, erases and repaints at once instead of waiting for the next paint message.
    if (const HWND window = notifyWindow())
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

} // namespace lumeko
