#pragma once

#include "core/system/NotificationArea.h"

namespace lumeko {

// The notification window "TrayNotifyWnd" inside the taskbar "Shell_TrayWnd". Windows only.
class WinNotificationArea final : public NotificationArea {
public:
    std::optional<ScreenRect> rectangle() override;
    ScreenPoint smallIconSize() override;
    ScreenPoint cursorPosition() override;
    void setCursorPosition(ScreenPoint point) override;
    void yield() override;
    void redraw() override;
};

} // namespace lumeko
