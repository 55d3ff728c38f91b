/*
 * Builds, once, the list of keys the keyboard chart draws, and supplies each playing key's red
 * mark, the title and the explanation lines. The helpers make three kinds of key: signs with black
 * upper and lower text, captions with only lower text, and playing keys that also carry a key
 * index. buildKeys lays them out row by row in quarter-key units, with each row filling exactly
 * RowWidth. keys caches that list in a function-local static. markOf derives the mark from the key
 * map's numbered label, so the chart and the key buttons show the same digits.
 */
#include "core/keyboard/KeyboardChartLayout.h"

#include "core/keyboard/KeyMap.h"

#include <QCoreApplication>

namespace lumeko::chart {

namespace {

// Every key starts with no key index. The default width is one standard key, 4 quarters.
Key sign(int row, int left, const char* upper, const char* lower, int width = Quarter) {
    return Key{row, left, width, QString::fromUtf8(upper), QString::fromUtf8(lower), -1, false};
}

Key caption(int row, int left, int width, const char* text) {
    return sign(row, left, "", text, width);
}

Key playing(int row, int left, int keyIndex, const char* upper = "", const char* lower = "") {
    Key key = sign(row, left, upper, lower);
    key.keyIndex = keyIndex;
    return key;
}

std::vector<Key> buildKeys() {
    constexpr int Q = Quarter;
    std::vector<Key> keys;
    // Number row: the key left of 1, the digits with their shifted signs, minus (blank),
    // equals, backslash and Backspace.
    const char* shifted[] = {"~", "!", "@", "#", "$", "%", "^", "＆", "*", "(", ")"};
    const char* plain[] = {"`", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    // Eleven keys from ` to 0 sit at 0, 4, …, 40 quarters, and the minus key at 44 is left blank.
    for (int i = 0; i < 11; ++i)
        keys.push_back(sign(0, i * Q, shifted[i], plain[i]));
    keys.push_back(sign(0, 11 * Q, "", ""));
    keys.push_back(sign(0, 12 * Q, "+", "="));
    keys.push_back(sign(0, 13 * Q, "|", "\\"));
    keys.push_back(sign(0, 14 * Q, "", "←"));

    // Tab row: Q W E R T, Y, U I O P, the brackets and the upper part of Enter.
    keys.push_back(caption(1, 0, 6, "Tab"));
    // Key indexes of Q, W, E, R and T. These are white-key offsets that skip the black indexes 1
    // and 3.
    const int tabRow[] = {0, 2, 4, 5, 7};
    for (int i = 0; i < 5; ++i)
        keys.push_back(playing(1, 6 + i * Q, tabRow[i]));
    // Y is drawn only as a caption and plays no key in this chart.
    keys.push_back(caption(1, 6 + 5 * Q, Q, " Y"));
    // U, I, O, P and [ play white keys 28 to 35; the ] key after them shows only its shifted sign.
    const int tabRowRight[] = {28, 29, 31, 33, 35};
    for (int i = 0; i < 5; ++i)
        keys.push_back(playing(1, 6 + (6 + i) * Q, tabRowRight[i]));
    keys.push_back(sign(1, 6 + 11 * Q, "}", ""));
    // The upper part of Enter takes the rest of the row: 60 − (6 + 48) = 6 quarters.
    Key enterTop = caption(1, 6 + 12 * Q, RowWidth - (6 + 12 * Q), "");
    enterTop.enterTop = true;
    keys.push_back(enterTop);

    // Caps row: A S D F G H J K L ; ' and Enter.
    keys.push_back(caption(2, 0, 7, "Caps"));
    const int capsRow[] = {9, 11, 12, 14, 16, 17, 19, 21, 23};
    for (int i = 0; i < 9; ++i)
        keys.push_back(playing(2, 7 + i * Q, capsRow[i]));
    // The ; and ' keys play keys 24 and 26 and keep their black signs next to the mark.
    keys.push_back(playing(2, 7 + 9 * Q, 24, ":", ";"));
    keys.push_back(playing(2, 7 + 10 * Q, 26, "\"", "'"));
    // Enter fills the rest of the caps row: 60 − (7 + 44) = 9 quarters.
    keys.push_back(sign(2, 7 + 11 * Q, "Enter", "←", RowWidth - (7 + 11 * Q)));

    // Shift row: Z X C V B, N, M and the three signs.
    keys.push_back(caption(3, 0, 9, " Shift"));
    const int shiftRow[] = {36, 38, 40, 41, 43};
    for (int i = 0; i < 5; ++i)
        keys.push_back(playing(3, 9 + i * Q, shiftRow[i]));
    keys.push_back(caption(3, 9 + 5 * Q, Q, " N"));
    keys.push_back(caption(3, 9 + 6 * Q, Q, " M"));
    keys.push_back(caption(3, 9 + 7 * Q, Q, "<"));
    keys.push_back(caption(3, 9 + 8 * Q, Q, ">"));
    keys.push_back(caption(3, 9 + 9 * Q, Q, "?"));
    // Right Shift takes the rest of the row: 60 − (9 + 40) = 11 quarters.
    keys.push_back(caption(3, 9 + 10 * Q, RowWidth - (9 + 10 * Q), " Shift"));

    // Bottom row.
    keys.push_back(caption(4, 0, 6, "Ctrl"));
    // The bottom-row widths 6+4+6+24+6+4+4+6 add up to the full 60 quarters. The unlabelled keys
    // lie between the captions.
    keys.push_back(caption(4, 6, Q, ""));
    keys.push_back(caption(4, 10, 6, "Alt"));
    keys.push_back(caption(4, 16, 6 * Q, ""));
    keys.push_back(caption(4, 40, 6, "Alt"));
    keys.push_back(caption(4, 46, Q, ""));
    keys.push_back(caption(4, 50, Q, ""));
    keys.push_back(caption(4, 54, 6, "Ctrl"));
    return keys;
}

} // namespace

// Black and invalid keys do not split into two lines, so they get an empty mark. large is set when
// the lower line is empty, and an upper line of ":" is replaced by the full-width "：".
Mark markOf(int keyIndex) {
    const QStringList lines = keymap::numberedLabel(keyIndex).split(QStringLiteral("\r\n"));
    if (lines.size() != 2)
        return {};
    Mark mark{lines[0], lines[1], lines[1].isEmpty()};
    if (mark.upper == QStringLiteral(":"))
        mark.upper = QStringLiteral("：");
    return mark;
}

const std::vector<Key>& keys() {
    static const std::vector<Key> all = buildKeys();
    return all;
}

QString title() {
    return QCoreApplication::translate("KeyboardChart", "键盘按键示意图");
}

// QT_TRANSLATE_NOOP only marks the strings for extraction. The translation itself happens on each
// call, so the current interface language is used.
QStringList explanation() {
    static constexpr const char* lines[] = {
        QT_TRANSLATE_NOOP("KeyboardChart", "说明：红色表示简谱在键盘上的按键位置"),
        QT_TRANSLATE_NOOP("KeyboardChart", "Shift加上字符表示升半音，比如:"),
        QT_TRANSLATE_NOOP("KeyboardChart", "“Shift+Q”表示“琴键：#C  简谱：低音#1” "),
        QT_TRANSLATE_NOOP("KeyboardChart", "“Shift+'”表示“琴键：#d1  简谱：高音#2” "),
    };
    QStringList translated;
    for (const char* line : lines)
        translated << QCoreApplication::translate("KeyboardChart", line);
    return translated;
}

} // namespace lumeko::chart
