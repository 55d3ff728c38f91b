#pragma once

#include "core/score/ScoreLayout.h"

#include <QColor>
#include <QFont>
#include <QRectF>

#include <limits>

class QPainter;

namespace lumeko {

// The hint colour of the keys, also the followed notes' on the score.
inline const QColor ScoreHintColour(64, 160, 255);

// Draws a laid-out score with QPainter, in vectors and text, so it is sharp at any scale and
// in a PDF. `unit` is the size of a digit in the painter's coordinates; the score's (0, 0)
// goes to `origin`. Glyphs of the notes in [firstHighlighted, endHighlighted) are drawn in
// the hint colour; only glyphs within `visible` (painter coordinates) are drawn.
struct ScorePaint {
    double unit = 22.0;
    QPointF origin;
    QRectF visible;
    int firstHighlighted = -1;
    int endHighlighted = -1;
    // Only the glyphs of these lines: a page holds whole lines.
    int firstLine = 0;
    int endLine = std::numeric_limits<int>::max();
};
// The face of the score's digits, key names and titles, `pixels` high.
QFont scoreFont(double pixels, bool bold = false);

void paintScore(QPainter& painter, const score::ScoreLayout& layout, const ScorePaint& paint);

} // namespace lumeko
