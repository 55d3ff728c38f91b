#include "ui/common/ClickableLabel.h"

#include "ui/common/MouseButtonNumber.h"

#include <QMouseEvent>

namespace lumeko {

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (const int button = mouseButtonNumber(event->button()))
        emit mouseDown(button);
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    event->accept();
}

} // namespace lumeko
