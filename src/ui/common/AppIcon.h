#pragma once

#include <QIcon>

namespace lumeko {

// The program's icon, a small keyboard: window, notification area and desktop.
QIcon appIcon();

} // namespace lumeko
