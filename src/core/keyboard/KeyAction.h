#pragma once

#include <optional>

namespace lumeko {

// One thing that happens to the keys, as the note engine reports it to the recorder and a
// recording holds it: a key is pressed, or the keys are released; or a MIDI input presses a
// note with its velocity, or releases that one note. A release of all keys is not told
// apart by key: the player releases every key for it, and the recording file writes it as
// "抬起". A kind with its own data, not a key number with a code for the release, so that
// further kinds and data can be added without giving a number two meanings.
struct KeyAction {
    enum class Kind : unsigned char { Press, ReleaseAll, NotePress, NoteRelease };

    static constexpr int NoKey = -1;

    Kind kind = Kind::Press;
    // The key pressed (0..43), also the key an input note stands for at the octave of its
    // press; NoKey when the note lies off the keyboard; 0 for a release of all keys.
    int key = 0;
    int note = 0;     // an input note's MIDI note number (0..127)
    int velocity = 0; // an input note's velocity (1..127)

    static constexpr KeyAction press(int key) { return {Kind::Press, key, 0, 0}; }
    static constexpr KeyAction releaseAll() { return {Kind::ReleaseAll, 0, 0, 0}; }
    static constexpr KeyAction notePress(int note, int velocity, int key = NoKey) {
        return {Kind::NotePress, key, note, velocity};
    }
    static constexpr KeyAction noteRelease(int note) { return {Kind::NoteRelease, NoKey, note, 0}; }

    constexpr bool isPress() const { return kind == Kind::Press; }
    constexpr bool isReleaseAll() const { return kind == Kind::ReleaseAll; }
    constexpr bool isNote() const { return kind == Kind::NotePress || kind == Kind::NoteRelease; }

    // The key this action presses: a key's press, or an input note's press on the keyboard.
    constexpr std::optional<int> pressedKey() const {
        if (kind == Kind::Press || (kind == Kind::NotePress && key != NoKey))
            return key;
        return std::nullopt;
    }

    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

} // namespace lumeko
