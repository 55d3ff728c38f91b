#pragma once

namespace lumeko {

// One thing that happens to the keys, as the note engine reports it to the recorder and a
// recording holds it: a key is pressed, or the keys are released. A release is not told
// apart by key: the player releases every key for it, and the recording file writes it
// as "抬起". A kind with its own data, not a key number with a code for the release, so
// that further kinds and data can be added without giving a number two meanings.
struct KeyAction {
    enum class Kind : unsigned char { Press, ReleaseAll };

    Kind kind = Kind::Press;
    int key = 0; // the key pressed (0..43); 0 for a release

    static constexpr KeyAction press(int key) { return {Kind::Press, key}; }
    static constexpr KeyAction releaseAll() { return {Kind::ReleaseAll, 0}; }

    constexpr bool isPress() const { return kind == Kind::Press; }
    constexpr bool isReleaseAll() const { return kind == Kind::ReleaseAll; }

    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

} // namespace lumeko
