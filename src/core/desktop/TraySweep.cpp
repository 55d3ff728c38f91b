#include "core/desktop/TraySweep.h"

#include "core/system/NotificationArea.h"

namespace lumeko {

void sweepNotificationArea(NotificationArea& area) {
    const auto rect = area.rectangle();
    if (!rect)
        return;
    const ScreenPoint icon = area.smallIconSize();
    if (icon.x <= 0 || icon.y <= 0)
        return;
    const ScreenPoint home = area.cursorPosition();
    // Both ends included, so that the last partial row and column are swept too.
    const int rows = (rect->bottom - rect->top) / icon.y;
    const int columns = (rect->right - rect->left) / icon.x;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            area.setCursorPosition({rect->left + c * icon.x, rect->top + r * icon.y});
            area.yield();
        }
    }
    area.setCursorPosition(home);
    area.redraw();
}

} // namespace lumeko
