#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What the keyboard chart window draws: the main block of a PC keyboard with the
// numbered-notation mark of every playing key, and the explanation below it.
namespace lumeko::chart {

// A key's position in quarter key widths, so that 1.25 or 1.75 wide keys stay exact.
inline constexpr int Quarter = 4;
inline constexpr int RowCount = 5;
// Every row is fifteen standard keys wide.
inline constexpr int RowWidth = 15 * Quarter;

// The numbered-notation mark drawn in red on a playing key: the same two lines as the label
// on the key button, with the two dots of the highest range as a full-width colon.
struct Mark {
    QString upper;
    QString lower;
    bool large = false; // the middle range, without dots, is drawn somewhat larger
};

struct Key {
    int row = 0;           // 0 = number row .. 4 = bottom row
    int left = 0;          // in quarters from the left of the row
    int width = 0;         // in quarters
    QString upper;         // black sign in the upper half (the shifted sign), or empty
    QString lower;         // black sign or caption in the lower half, or empty
    int keyIndex = -1;     // the key it plays, or -1
    bool enterTop = false; // the upper part of the Enter key, drawn joined to the lower part
};

// The mark of white key `index`; an empty mark for any other index.
Mark markOf(int keyIndex);

// All keys of the five rows, left to right, row by row.
const std::vector<Key>& keys();

// The title above the drawing, in the interface's language.
QString title();
// The lines under the drawing, in order, in the interface's language.
QStringList explanation();

} // namespace lumeko::chart
