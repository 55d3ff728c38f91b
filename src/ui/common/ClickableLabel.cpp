/*
 * Emits mouseDown on a left press, and clicked on a left release inside the label; every press and
 * release is accepted.
 */
#include "ui/common/ClickableLabel.h"

#include <QMouseEvent>

namespace lumeko {

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit mouseDown();
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release dragged outside the label gives no clicked.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    event->accept();
}

} // namespace lumeko
