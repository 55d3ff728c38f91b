#pragma once

#include <Qt>

namespace lumeko {

// The number the note engine and the sound controls give a mouse button: 1 left, 2 right,
// 4 middle (NoteEngine::Button); 0 for any other button.
int mouseButtonNumber(Qt::MouseButton button);

} // namespace lumeko
