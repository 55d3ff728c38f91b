#pragma once

#include "core/keyboard/KeyMap.h"

namespace lumeko {

// What the recorder's stop command and the player need of the note engine: its own press
// and release operations.
class KeyPlayer {
public:
    virtual ~KeyPlayer() = default;

    // A press with the left button.
    virtual void pressKey(int index) = 0;
    // Releases the 44 keys in ascending order; at most the first release is reported.
    virtual void releaseAllKeys(ReleaseReport first) = 0;
    // A MIDI input's note, as the input plays it: pressed with its velocity, released alone.
    virtual void pressNote(int note, int velocity) = 0;
    virtual void releaseNote(int note) = 0;
    // Releases the keys and the input's notes, reporting none: afterwards nothing sounds.
    virtual void releaseEverything() = 0;
};

} // namespace lumeko
