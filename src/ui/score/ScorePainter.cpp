/*
 * Provides the score's font and draws every glyph of a ScoreLayout with QPainter. It scales the
 * layout's unit coordinates by paint.unit and offsets them by paint.origin. Glyphs outside the
 * chosen line range, or far outside the visible rectangle, are skipped. The rest are drawn as
 * text, filled dots or lines, in the caller's pen colour, in the hint colour when highlighted, or
 * in grey for key names. The painter's state is saved before drawing and restored after.
 */
#include "ui/score/ScorePainter.h"

#include <QFont>
#include <QPainter>
#include <QPen>

namespace lumeko {

namespace {

// Sizes are shares of the unit. At a 24 px unit, digits are about 23 px, accidentals 14 px and key
// names 12 px; dots have a 1.8 px radius and lines are 1.56 px thick.
constexpr double DigitFontShare = 0.95;
constexpr double SmallFontShare = 0.6;
constexpr double KeyFontShare = 0.5;
constexpr double DotRadius = 0.075;
constexpr double LineThickness = 0.065;

} // namespace

QFont scoreFont(double pixels, bool bold) {
    QFont font;
    // Digits and letters from a plain sans face; Chinese (titles) from a simplified Chinese
    // one, so that a PDF's text reads back as the same characters.
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")});
    // The size is rounded and kept at least 1 pixel, so a very small unit still gives a valid font
    // size.
    font.setPixelSize(std::max(1, qRound(pixels)));
    font.setBold(bold);
    return font;
}

void paintScore(QPainter& painter, const score::ScoreLayout& layout, const ScorePaint& paint) {
    using score::GlyphKind;
    const double unit = paint.unit;
    const QFont digitFont = scoreFont(unit * DigitFontShare);
    const QFont smallFont = scoreFont(unit * SmallFontShare);
    const QFont keyFont = scoreFont(unit * KeyFontShare);
    // The ink is the caller's current pen colour, which is why callers set the pen before calling.
    const QColor ink = painter.pen().color();
    const QColor keyInk = QColor(80, 80, 80);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const score::Glyph& glyph : layout.glyphs) {
        // The default endLine is the largest int, so without a range every line is drawn.
        if (glyph.line < paint.firstLine || glyph.line >= paint.endLine)
            continue;
        const QPointF at = paint.origin + QPointF(glyph.x, glyph.y) * unit;
        // A margin of two units keeps wide glyphs (key names, bars) whole at the edges.
        if (!paint.visible.adjusted(-2 * unit, -2 * unit, 2 * unit, 2 * unit).contains(at))
            continue;
        // The default range [-1, -1) is empty, so nothing is highlighted unless a caller sets a
        // range.
        const bool highlighted =
            glyph.note >= paint.firstHighlighted && glyph.note < paint.endHighlighted;
        QColor colour = highlighted ? ScoreHintColour : ink;
        if (!highlighted && (glyph.kind == GlyphKind::KeyName || glyph.kind == GlyphKind::NoKey))
            colour = keyInk;
        painter.setPen(QPen(colour, unit * LineThickness));
        painter.setBrush(colour);
        // This 4 by 2 unit box is centred on the glyph's point, and text is centred in it, so a
        // glyph's x and y mark its centre.
        const QRectF box(at.x() - 2 * unit, at.y() - unit, 4 * unit, 2 * unit);
        switch (glyph.kind) {
        case GlyphKind::Degree:
            painter.setFont(digitFont);
            painter.drawText(box, Qt::AlignCenter, glyph.text);
            break;
        case GlyphKind::Accidental:
            painter.setFont(smallFont);
            painter.drawText(box, Qt::AlignCenter, glyph.text);
            break;
        case GlyphKind::KeyName:
        case GlyphKind::NoKey:
            painter.setFont(keyFont);
            painter.drawText(box, Qt::AlignCenter, glyph.text);
            break;
        case GlyphKind::OctaveDot:
        case GlyphKind::DurationDot:
            // Dots are filled by the brush only, with no outline.
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(at, DotRadius * unit, DotRadius * unit);
            break;
        // An underline starts at the point and runs right. A dash is centred on the point
        // horizontally and a bar line vertically; all three are glyph.width units long.
        case GlyphKind::Underline:
            painter.drawLine(at, at + QPointF(glyph.width * unit, 0));
            break;
        case GlyphKind::Dash:
            painter.drawLine(at - QPointF(glyph.width * unit / 2, 0),
                             at + QPointF(glyph.width * unit / 2, 0));
            break;
        case GlyphKind::BarLine:
            painter.drawLine(at - QPointF(0, glyph.width * unit / 2),
                             at + QPointF(0, glyph.width * unit / 2));
            break;
        }
    }
    painter.restore();
}

} // namespace lumeko
