#pragma once

#include <QList>

class QAction;
class QMenu;

namespace lumeko {

// Inserts `actions` into `menu` right after `after`; at the end when `after` is the last
// entry or not in the menu.
void insertActionsAfter(QMenu& menu, const QAction* after, const QList<QAction*>& actions);

} // namespace lumeko
