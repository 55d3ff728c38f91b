#pragma once

namespace lumeko {

class NotificationArea;

// Run at unload after the icon is removed: icons of programs that ended
// without removing theirs stay in the notification area until the pointer passes over them.
// The sweep moves the pointer over every small-icon cell of the area, row by row, puts it
// back where it was and has the area repaint itself. Without a notification area it does
// nothing.
void sweepNotificationArea(NotificationArea& area);

} // namespace lumeko
