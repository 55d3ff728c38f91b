/*
 * Splits a caption on CR LF and draws each line in a band one font pixel-size high, with the whole
 * block centred vertically in the rectangle.
 */
#include "ui/keyboard/KeyCaptionPainter.h"

#include <QFontInfo>
#include <QPainter>
#include <QStringList>

namespace lumeko {

void paintKeyCaption(QPainter& painter, const QRect& rect, const QString& caption) {
    if (caption.isEmpty())
        return;
    const QStringList lines = caption.split(QStringLiteral("\r\n"));
    const int pitch = QFontInfo(painter.font()).pixelSize();
    const int blockHeight = pitch * static_cast<int>(lines.size());
    // Three lines at 12 px in a 194-pixel rect give a 36-pixel block starting 79 pixels down.
    int top = rect.top() + (rect.height() - blockHeight) / 2;
    for (const QString& line : lines) {
        if (!line.isEmpty())
            painter.drawText(QRect(rect.left(), top, rect.width(), pitch),
                             Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, line);
        top += pitch;
    }
}

} // namespace lumeko
