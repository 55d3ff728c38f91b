/*
 * Maps Qt's left, right and middle buttons to NoteEngine's button numbers, and every other button
 * to 0.
 */
#include "ui/common/MouseButtonNumber.h"

#include "core/keyboard/NoteEngine.h"

namespace lumeko {

int mouseButtonNumber(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return NoteEngine::LeftButton;
    case Qt::RightButton:
        return NoteEngine::RightButton;
    case Qt::MiddleButton:
        return NoteEngine::MiddleButton;
    default:
        return 0;
    }
}

} // namespace lumeko
