#include "core/keyboard/PcKeyboard.h"

#include "core/keyboard/NoteEngine.h"

namespace lumeko {

namespace {
// Codes of the physical keys; a code plus ShiftCodeOffset is the same key with Shift.
constexpr int HighestKeyCode = keymap::CodeCount - 1 - keymap::ShiftCodeOffset;
} // namespace

PcKeyboard::PcKeyboard(NoteEngine& engine)
    : engine_(engine) {}

bool PcKeyboard::isKeyCode(int keyCode) {
    return keyCode >= 0 && keyCode <= HighestKeyCode;
}

int PcKeyboard::codeOf(int keyCode, int shiftState) {
    // Shift chooses the black key with Ctrl or Alt held as well: Alt+Shift+D plays #c.
    return (shiftState & Shift) != 0 ? keyCode + keymap::ShiftCodeOffset : keyCode;
}

void PcKeyboard::keyDown(int keyCode, int shiftState) {
    if (!isKeyCode(keyCode))
        return;
    const int code = codeOf(keyCode, shiftState);
    if (entry(code) == KeyState::Down)
        return; // an auto-repeat of a held key
    entry(code) = KeyState::Down;
    if (keyIndexByCode_.isPlayingCode(code))
        engine_.pressKey(keyIndexByCode_[code]);
}

void PcKeyboard::keyUp(int keyCode) {
    if (!isKeyCode(keyCode))
        return;
    // One key-up is one release for the recorder, however many entries it releases.
    ReleaseReport report = ReleaseReport::Reported;
    for (const int code : {keyCode, keyCode + keymap::ShiftCodeOffset}) {
        const bool wasDown = entry(code) == KeyState::Down;
        entry(code) = KeyState::Up;
        // A code that plays nothing has nothing to release.
        if (!wasDown || !keyIndexByCode_.isPlayingCode(code))
            continue;
        engine_.releaseKey(keyIndexByCode_[code], report);
        report = ReleaseReport::Silent;
    }
}

void PcKeyboard::releaseHeldKeys() {
    for (int keyCode = 0; keyCode <= HighestKeyCode; ++keyCode) {
        if (entry(keyCode) == KeyState::Down ||
            entry(keyCode + keymap::ShiftCodeOffset) == KeyState::Down)
            keyUp(keyCode);
    }
}

bool PcKeyboard::playsKey(int keyCode, int shiftState) const {
    if (!isKeyCode(keyCode))
        return false;
    return keyIndexByCode_.isPlayingCode(codeOf(keyCode, shiftState));
}

bool PcKeyboard::hasHeldKeys() const {
    for (const KeyState state : keyStateByCode_) {
        if (state == KeyState::Down)
            return true;
    }
    return false;
}

PcKeyboard::KeyState PcKeyboard::keyState(int code) const {
    if (code < 0 || code >= keymap::CodeCount)
        return KeyState::Unset;
    return keyStateByCode_[static_cast<std::size_t>(code)];
}

} // namespace lumeko
