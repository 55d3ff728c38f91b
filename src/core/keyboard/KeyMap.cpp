/*
 * Derives the keyboard's tables from one static list of white keys. Each row gives the key index,
 * key code, PC key, tip character and note name, and the degree in numbered notation is worked out
 * from the index. whiteKeys builds the array once and whiteKey searches it by index.
 * KeyIndexByCode turns the list into a code-to-key table that includes the Shift entries. keyTips,
 * the label functions and whiteKeyLists all read the same list, and black keys, which have no row
 * of their own, take their tips from the white key just below.
 */
#include "core/keyboard/KeyMap.h"

#include <QCoreApplication>

namespace lumeko::keymap {

namespace {

std::array<WhiteKey, WhiteKeyCount> makeWhiteKeys() {
    struct Row {
        int index;
        int keyCode;
        const char* pcKey;
        const char* tipChar;
        const char* noteName;
    };
    // The index is the key's position from 0 to 43. The tip character equals the PC key in every
    // row except I, whose tip shows a lower-case i.
    static constexpr Row rows[WhiteKeyCount] = {
        {0, 81, "Q", "Q", "C"},    {2, 87, "W", "W", "D"},   {4, 69, "E", "E", "E"},
        {5, 82, "R", "R", "F"},    {7, 84, "T", "T", "G"},   {9, 65, "A", "A", "A"},
        {11, 83, "S", "S", "B"},   {12, 68, "D", "D", "c"},  {14, 70, "F", "F", "d"},
        {16, 71, "G", "G", "e"},   {17, 72, "H", "H", "f"},  {19, 74, "J", "J", "g"},
        {21, 75, "K", "K", "a"},   {23, 76, "L", "L", "b"},  {24, 186, ";", ";", "c1"},
        {26, 222, "'", "'", "d1"}, {28, 85, "U", "U", "e1"}, {29, 73, "I", "i", "f1"},
        {31, 79, "O", "O", "g1"},  {33, 80, "P", "P", "a1"}, {35, 219, "[", "[", "b1"},
        {36, 90, "Z", "Z", "c2"},  {38, 88, "X", "X", "d2"}, {40, 67, "C", "C", "e2"},
        {41, 86, "V", "V", "f2"},  {43, 66, "B", "B", "g2"},
    };
    // Gives the degree 1..7 of each white semitone within an octave and 0 for the black ones:
    // index 14 gives 14 % 12 = 2, which is degree 2.
    static constexpr int degreeOfSemitone[12] = {1, 0, 2, 0, 3, 4, 0, 5, 0, 6, 0, 7};

    std::array<WhiteKey, WhiteKeyCount> keys;
    for (int k = 0; k < WhiteKeyCount; ++k) {
        const Row& r = rows[k];
        keys[static_cast<std::size_t>(k)] = WhiteKey{r.index,
                                                     r.keyCode,
                                                     QString::fromLatin1(r.pcKey),
                                                     QString::fromLatin1(r.tipChar),
                                                     QString::fromLatin1(r.noteName),
                                                     degreeOfSemitone[r.index % 12]};
    }
    return keys;
}

QString digitOf(const WhiteKey& key) {
    return QString::number(key.degree);
}

} // namespace

const std::array<WhiteKey, WhiteKeyCount>& whiteKeys() {
    static const auto keys = makeWhiteKeys();
    return keys;
}

// A linear search that returns nullptr for black keys and for any index no row holds.
const WhiteKey* whiteKey(int index) {
    for (const auto& key : whiteKeys()) {
        if (key.index == index)
            return &key;
    }
    return nullptr;
}

// Each white key's code maps to its index, and that code plus ShiftCodeOffset maps to the next
// index up: Shift+W (index 2) plays 3.
KeyIndexByCode::KeyIndexByCode() {
    for (const auto& key : whiteKeys()) {
        table_[static_cast<std::size_t>(key.keyCode)] = static_cast<unsigned char>(key.index);
        // Shift raises a playing key by one; Q's own entry is 0 and is handled below.
        if (key.index > 0) {
            table_[static_cast<std::size_t>(key.keyCode + ShiftCodeOffset)] =
                static_cast<unsigned char>(key.index + 1);
        }
    }
    // Nothing lies above the top key: Shift+B plays B's key.
    table_[1066] = 43;
    // Shift+Q plays #C, as its tooltip and the keyboard chart promise.
    table_[CodeQ + ShiftCodeOffset] = 1;
}

// Codes outside 0..CodeCount-1 give 0, the same value as Q's own entry. That is why isPlayingCode
// tests CodeQ by name.
int KeyIndexByCode::operator[](int code) const {
    if (code < 0 || code >= CodeCount)
        return 0;
    return table_[static_cast<std::size_t>(code)];
}

bool KeyIndexByCode::isPlayingCode(int code) const {
    return code == CodeQ || (*this)[code] > 0;
}

QStringList keyTips() {
    // The register of each octave of 12 keys in numbered notation: 低音1 is the lowest C.
    static constexpr const char* registers[] = {
        QT_TRANSLATE_NOOP("KeyTips", "低音"), QT_TRANSLATE_NOOP("KeyTips", "中音"),
        QT_TRANSLATE_NOOP("KeyTips", "高音"), QT_TRANSLATE_NOOP("KeyTips", "超高音")};
    // For F (index 14) without sharp this gives the register 中音 (14 / 12 = 1) and the digit 2.
    // With sharp, "Shift+" comes before the character, and "#" comes before the note name and the
    // digit.
    const auto tip = [](const WhiteKey& key, bool sharp) {
        const QString sharpMark = sharp ? QStringLiteral("#") : QString();
        const QString numbered = QCoreApplication::translate("KeyTips", registers[key.index / 12]) +
                                 sharpMark + digitOf(key);
        return QCoreApplication::translate("KeyTips", "字符：%1 琴键：%2 简谱：%3")
            .arg((sharp ? QStringLiteral("Shift+") : QString()) + key.tipChar,
                 sharpMark + key.noteName, numbered);
    };
    // Starts with KeyCount empty strings. Only indexes that are white keys, or that lie directly
    // above a white key and have no row of their own, are filled.
    QStringList tips(KeyCount);
    for (const auto& key : whiteKeys()) {
        tips[key.index] = tip(key, false);
        // A black key's text is derived upward from the white key directly below it.
        if (key.index + 1 < KeyCount && !whiteKey(key.index + 1))
            tips[key.index + 1] = tip(key, true);
    }
    return tips;
}

// Dots mark the register, stacked with \r\n: a dot below the digit for the lowest octave, nothing
// for the second, a dot above for the third, and a colon above from index 36 on. Index 24 (c1,
// degree 1) gives "·\r\n1".
QString numberedLabel(int index) {
    const WhiteKey* key = whiteKey(index);
    if (!key)
        return {};
    const QString crlf = QStringLiteral("\r\n");
    const QString digit = digitOf(*key);
    if (index < 12)
        return digit + crlf + QChar(0x00B7);
    if (index < 24)
        return digit + crlf;
    if (index < 36)
        return QChar(0x00B7) + crlf + digit;
    return QStringLiteral(":") + crlf + digit;
}

QString noteNameLabel(int index) {
    const WhiteKey* key = whiteKey(index);
    return key ? key->noteName : QString();
}

QString pcKeyLabel(int index) {
    const WhiteKey* key = whiteKey(index);
    return key ? key->pcKey : QString();
}

// Built once. names and indexes run in parallel in whiteKeys order, so position i in one belongs
// to position i in the other, and each name is WhiteKeyNamePrefix followed by the note name.
const WhiteKeyLists& whiteKeyLists() {
    static const WhiteKeyLists lists = [] {
        WhiteKeyLists l;
        for (const auto& key : whiteKeys()) {
            l.names << WhiteKeyNamePrefix + key.noteName;
            l.indexes.push_back(key.index);
        }
        return l;
    }();
    return lists;
}

} // namespace lumeko::keymap
