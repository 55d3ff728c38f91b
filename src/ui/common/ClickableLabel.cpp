#include "ui/common/ClickableLabel.h"

#include <QMouseEvent>

namespace lumeko {

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    switch (event->button()) {
    case Qt::LeftButton:
        emit mouseDown(1);
        break;
    case Qt::RightButton:
        emit mouseDown(2);
        break;
    case Qt::MiddleButton:
        emit mouseDown(4);
        break;
    default:
        break;
    }
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    event->accept();
}

} // namespace lumeko
