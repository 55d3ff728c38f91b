#include "ui/common/WindowFonts.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

namespace lumeko::fonts {

QFont songTi() {
    QFont font;
    font.setFamilies(
        {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC")});
    font.setPointSizeF(10.5);
    font.setWeight(QFont::Normal);
    return font;
}

QFont instrumentLabel() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

QRect wholeCaptionGeometry(const QWidget& button, const QRect& placed) {
    const auto* captioned = qobject_cast<const QAbstractButton*>(&button);
    if (!captioned)
        return placed;
    const QFontMetrics metrics = button.fontMetrics();
    const QRect ink = metrics.tightBoundingRect(captioned->text());
    // With the line centred on a height h, the ink spans from
    // (h - line) / 2 + ascent + ink.top() to (h - line) / 2 + ascent + ink.bottom() + 1.
    const int line = metrics.height();
    const int ascent = metrics.ascent();
    const int needed = std::max(
        {placed.height(), line - 2 * (ascent + ink.top()), 2 * (ascent + ink.bottom() + 1) - line});
    // The line's middle falls between two pixel rows: half a row of a character's edge
    // past the button is antialiasing, not a cut.
    if (needed <= placed.height() + 1)
        return placed;
    const int grown = needed - placed.height();
    return placed.adjusted(0, -grown / 2, 0, grown - grown / 2);
}

} // namespace lumeko::fonts
