#pragma once

#include <optional>

namespace lumeko {

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The taskbar's notification area, as far as the clean-up sweep after the icon's removal
// needs it. No Qt here: the Windows implementation is also compiled on its own by the
// cross-compile check.
class NotificationArea {
public:
    virtual ~NotificationArea() = default;

    // The notification window's rectangle in screen pixels; empty when there is none.
    virtual std::optional<ScreenRect> rectangle() = 0;
    // The width and height of a small icon.
    virtual ScreenPoint smallIconSize() = 0;
    virtual ScreenPoint cursorPosition() = 0;
    virtual void setCursorPosition(ScreenPoint point) = 0;
    // Gives up the rest of the time slice, so that the taskbar sees each pointer position.
    virtual void yield() = 0;
    // Has the notification window repaint itself entirely.
    virtual void redraw() = 0;
};

// Desktops whose notification area drops a dead program's icon by itself: no window to
// find, so the sweep does nothing.
class AbsentNotificationArea final : public NotificationArea {
public:
    std::optional<ScreenRect> rectangle() override { return std::nullopt; }
    ScreenPoint smallIconSize() override { return {}; }
    ScreenPoint cursorPosition() override { return {}; }
    void setCursorPosition(ScreenPoint) override {}
    void yield() override {}
    void redraw() override {}
};

} // namespace lumeko
