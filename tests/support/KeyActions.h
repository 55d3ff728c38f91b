#pragma once

#include "core/keyboard/KeyAction.h"

#include <ostream>

namespace lumeko {

inline void PrintTo(const KeyAction& action, std::ostream* os) {
    switch (action.kind) {
    case KeyAction::Kind::ReleaseAll:
        *os << "release";
        break;
    case KeyAction::Kind::Press:
        *os << "press " << action.key;
        break;
    case KeyAction::Kind::NotePress:
        *os << "note " << action.note << " velocity " << action.velocity << " key " << action.key;
        break;
    case KeyAction::Kind::NoteRelease:
        *os << "note " << action.note << " release";
        break;
    }
}

} // namespace lumeko

namespace lumeko::testing {

// Short names for the rows of expected events.
constexpr KeyAction press(int key) {
    return KeyAction::press(key);
}
inline constexpr KeyAction R = KeyAction::releaseAll();
// A MIDI input's note, with the key it stands for (KeyAction::NoKey off the keyboard).
constexpr KeyAction note(int number, int velocity, int key) {
    return KeyAction::notePress(number, velocity, key);
}
constexpr KeyAction noteOff(int number) {
    return KeyAction::noteRelease(number);
}

} // namespace lumeko::testing
