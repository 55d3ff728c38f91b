/*
 * QMenu only inserts before an action, so the entry after `after` is the place to insert.
 */
#include "ui/common/MenuPlacement.h"

#include <QMenu>

namespace lumeko {

void insertActionsAfter(QMenu& menu, const QAction* after, const QList<QAction*>& actions) {
    const QList<QAction*> entries = menu.actions();
    const qsizetype at = entries.indexOf(after);
    // nullptr appends, covering an `after` that is last or absent.
    menu.insertActions(at >= 0 && at + 1 < entries.size() ? entries[at + 1] : nullptr, actions);
}

} // namespace lumeko
