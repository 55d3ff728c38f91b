#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The one place that fixes, for each of the 44 keys, its colour, PC key, lookup code, names,
// on-key labels and tooltip. A key index is the semitone offset from the lowest key (0..43).
namespace lumeko {

// Whether a release is reported to the recorder. The recording keeps one release event for
// what the player and the user see as one release: one PC key-up, one release of all keys.
enum class ReleaseReport { Reported, Silent };

} // namespace lumeko

namespace lumeko::keymap {

inline constexpr int KeyCount = 44;
inline constexpr int WhiteKeyCount = 26;
// Added to a key code when Shift alone is held.
inline constexpr int ShiftCodeOffset = 1000;
// Lookup codes run 0..1300.
inline constexpr int CodeCount = 1301;
// Windows virtual-key code of Q, the one playing key whose key index is 0.
inline constexpr int CodeQ = 81;

constexpr bool isBlackKey(int index) {
    switch (index % 12) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}
constexpr bool isValidKey(int index) {
    return index >= 0 && index < KeyCount;
}

struct WhiteKey {
    int index;
    int keyCode;      // Windows virtual-key code of its PC key
    QString pcKey;    // the character printed on the PC key, upper case
    QString tipChar;  // the character its tooltip names (key 29 says a lower-case i)
    QString noteName; // 琴键 name, "C" .. "g2"
    int degree;       // 简谱 digit, 1..7
};

// The 26 white keys in ascending key index.
const std::array<WhiteKey, WhiteKeyCount>& whiteKeys();
// The white key with this index, or nullptr for a black or invalid index.
const WhiteKey* whiteKey(int index);

// Code (0..1300, plus 1000 with Shift) to key index; 0 means no key except for code 81.
class KeyIndexByCode {
public:
    KeyIndexByCode();

    int operator[](int code) const;
    // A code plays a key when its entry is above 0, or it is Q's code.
    bool isPlayingCode(int code) const;

private:
    std::array<unsigned char, CodeCount> table_{};
};

// The tooltip of every key, black keys derived from the white key below.
QStringList keyTips();

// The texts a white key can show on itself; black keys carry none (empty texts).
QString numberedLabel(int index); // digit with octave dots, two lines joined by CR LF
QString noteNameLabel(int index);
QString pcKeyLabel(int index);

// The two parallel lists of the recording-file code: "琴键：" + note name, and key index.
struct WhiteKeyLists {
    QStringList names;
    std::vector<int> indexes;
};
const WhiteKeyLists& whiteKeyLists();
inline const QString WhiteKeyNamePrefix = QStringLiteral("琴键：");

} // namespace lumeko::keymap
