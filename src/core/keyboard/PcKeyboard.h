#pragma once

#include "core/keyboard/KeyMap.h"

#include <array>

namespace lumeko {

class NoteEngine;

// The PC keyboard as a playing keyboard: turns key-down and key-up events, given as Windows
// virtual-key codes and a Shift/Ctrl/Alt bit set, into presses and releases of the note
// engine. KeyStateByCode remembers which codes are down, so a held key presses once however
// often the system repeats it.
class PcKeyboard {
public:
    // The shift state of a key event.
    enum ShiftBit { Shift = 1, Ctrl = 2, Alt = 4 };
    // An entry of KeyStateByCode: never touched, "按下" (down) or "抬起" (up).
    enum class KeyState { Unset, Down, Up };

    explicit PcKeyboard(NoteEngine& engine);

    void keyDown(int keyCode, int shiftState);
    // Releases the entries of this physical key that are down, its plain and its shifted
    // code, whatever the Shift state is now. Only the first release of one key-up reaches
    // the recorder.
    void keyUp(int keyCode);
    // The window lost the keyboard: every held key is released as if its key-up had come.
    void releaseHeldKeys();

    // Whether a key-down with this code and shift state would sound a key.
    bool playsKey(int keyCode, int shiftState) const;
    bool hasHeldKeys() const;
    KeyState keyState(int code) const;

private:
    static bool isKeyCode(int keyCode);
    // The entry of a key event: the plain code, or the shifted one with Shift held.
    static int codeOf(int keyCode, int shiftState);
    KeyState& entry(int code) { return keyStateByCode_[static_cast<std::size_t>(code)]; }

    NoteEngine& engine_;
    const keymap::KeyIndexByCode keyIndexByCode_;
    std::array<KeyState, keymap::CodeCount> keyStateByCode_{};
};

} // namespace lumeko
