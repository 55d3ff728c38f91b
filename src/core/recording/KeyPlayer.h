#pragma once

#include <QString>

namespace lumeko {

// What the recorder's stop command and the player need of the note engine: its own press
// and release operations, and the ReleaseMark that keeps releases from the recorder.
class KeyPlayer {
public:
    virtual ~KeyPlayer() = default;

    // CmdKey_MouseDown with the left button.
    virtual void pressKey(int index) = 0;
    // CmdKey_MouseUp of the 44 keys in ascending order, ReleaseMark set to "暂停记录" after
    // each: at most the first release reaches the recorder.
    virtual void releaseAllKeys() = 0;
    virtual void setReleaseMark(const QString& mark) = 0;
};

} // namespace lumeko
