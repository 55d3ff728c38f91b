#pragma once

#include <QFont>
#include <QRect>

class QWidget;

namespace lumeko::fonts {

// 宋体 10.5 point: the panel labels, the check and option buttons and the white keys.
// Where 宋体 is missing the nearest serif CJK face stands in (fontconfig knows no alias).
QFont songTi();
// The instrument label: MS Sans Serif 9.75 point bold, or the system's sans serif.
QFont instrumentLabel();

// The geometry a one-line check or option button placed at `placed` needs so that no part of
// its caption is cut: the style centres the font's line on the button and clips the text to
// it, and a font taller than 宋体 (a CJK face standing in for it) reaches past a 17-pixel
// button with its descenders (p, y, g). Taller around the same middle when it must be,
// else `placed` itself.
QRect wholeCaptionGeometry(const QWidget& button, const QRect& placed);

} // namespace lumeko::fonts
