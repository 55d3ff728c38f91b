/*
 * Moves a window's frame to the middle of its screen horizontally and a third of the spare height
 * down; without a screen it does nothing.
 */
#include "ui/common/CenterForm.h"

#include <QScreen>
#include <QWidget>

namespace lumeko {

void centerForm(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize frame = window.frameGeometry().size();
    // Screen 1920×1080 at 0,0, frame 800×600: x 560, y 160.
    window.move(area.left() + (area.width() - frame.width()) / 2,
                area.top() + (area.height() - frame.height()) / 3);
}

} // namespace lumeko
