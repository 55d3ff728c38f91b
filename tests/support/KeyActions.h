#pragma once

#include "core/keyboard/KeyAction.h"

#include <ostream>

namespace lumeko {

inline void PrintTo(const KeyAction& action, std::ostream* os) {
    if (action.isReleaseAll())
        *os << "release";
    else
        *os << "press " << action.key;
}

} // namespace lumeko

namespace lumeko::testing {

// Short names for the rows of expected events.
constexpr KeyAction press(int key) {
    return KeyAction::press(key);
}
inline constexpr KeyAction R = KeyAction::releaseAll();

} // namespace lumeko::testing
