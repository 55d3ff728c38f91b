/*
 * Draws a fixed chart of the PC keyboard in a dialog that is not modal: a blue title, then each
 * key outlined at its position with its black signs and, for playing keys, its red mark, then red
 * explanation lines below. Every position comes from the chart layout data and is scaled to pixels
 * here; nothing is kept between paints. showFor keeps one chart per owner by looking for an
 * existing direct child before it creates one that deletes itself on close.
 */
#include "ui/keyboard/KeyboardChart.h"

#include "core/keyboard/KeyboardChartLayout.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumeko {

namespace {

// Client area 7665 × 4605 twips at 15 twips per pixel.
constexpr int ClientWidth = 7665 / 15;
// After integer division the client area is 511 × 307 pixels.
constexpr int ClientHeight = 4605 / 15;

const QColor Ground(255, 255, 192);
const QColor TitleBlue(0, 0, 255);
const QColor MarkRed(255, 0, 0);
const QColor NoteRed(192, 0, 0);

constexpr int KeyPitch = 32; // one standard key, in pixels
// Centres fifteen key pitches: (511 − 480) / 2 = 15 pixels from the left.
constexpr int KeyboardLeft = (ClientWidth - 15 * KeyPitch) / 2;
constexpr int KeyboardTop = 42;
constexpr int RowPitch = 31;
constexpr int KeyGap = 3;
// The explanation starts 10 pixels below the last key row.
constexpr int ExplanationTop = KeyboardTop + chart::RowCount * RowPitch + 10;
constexpr int ExplanationPitch = 22;

QRect keyRect(const chart::Key& key) {
    // Both edges are scaled from chart::Quarter units on their own and the gap is taken off
    // afterwards. Rounding therefore never builds up along a row, and keys that abut in the layout
    // stay exactly KeyGap pixels apart.
    const int left = KeyboardLeft + key.left * KeyPitch / chart::Quarter;
    const int right = KeyboardLeft + (key.left + key.width) * KeyPitch / chart::Quarter;
    const int top = KeyboardTop + key.row * RowPitch;
    return QRect(left, top, right - left - KeyGap, RowPitch - KeyGap);
}

QFont boldFont(const QFont& base, int pixelSize) {
    QFont font(base);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

// Enter spans two rows: its upper part in the Tab row and its lower, wider part in the
// Caps row, outlined as one L-shaped key.
QPainterPath enterOutline(const QRect& upper, const QRect& lower) {
    QPainterPath path;
    path.moveTo(upper.left(), upper.top());
    path.lineTo(upper.right(), upper.top());
    // This is one vertical edge only when both parts end at the same x.
    path.lineTo(lower.right(), lower.bottom());
    path.lineTo(lower.left(), lower.bottom());
    path.lineTo(lower.left(), lower.top());
    // The step at lower.top() is where the wider lower part juts out to the left.
    path.lineTo(upper.left(), lower.top());
    path.closeSubpath();
    return path;
}

void drawSigns(QPainter& painter, const QRect& box, const chart::Key& key) {
    const QRect inner = box.adjusted(4, 1, -2, -1);
    // A key with one sign centres it vertically; a key with two puts upper over lower in the two
    // halves.
    if (key.upper.isEmpty()) {
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, key.lower);
        return;
    }
    const int half = inner.height() / 2;
    painter.drawText(QRect(inner.left(), inner.top(), inner.width(), half),
                     Qt::AlignLeft | Qt::AlignVCenter, key.upper);
    painter.drawText(QRect(inner.left(), inner.top() + half, inner.width(), inner.height() - half),
                     Qt::AlignLeft | Qt::AlignVCenter, key.lower);
}

void drawMark(QPainter& painter, const QRect& box, const chart::Mark& mark, bool besideSigns) {
    // Beside the black signs of ; and ' the mark takes the right half of the key.
    const QRect area = besideSigns ? box.adjusted(box.width() / 2 - 2, 0, 0, 0) : box;
    // Large marks are one 17-pixel bold line; other marks stack upper over lower in 13-pixel bold,
    // each band nudged one pixel toward the middle.
    if (mark.large) {
        painter.setFont(boldFont(painter.font(), 17));
        painter.drawText(area, Qt::AlignCenter, mark.upper);
        return;
    }
    painter.setFont(boldFont(painter.font(), 13));
    const int half = area.height() / 2;
    painter.drawText(QRect(area.left(), area.top() + 1, area.width(), half), Qt::AlignCenter,
                     mark.upper);
    painter.drawText(QRect(area.left(), area.top() + half - 1, area.width(), area.height() - half),
                     Qt::AlignCenter, mark.lower);
}

} // namespace

KeyboardChart::KeyboardChart(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(tr("琴键位置"));
    // The fixed size is the client area; the window frame comes on top of it.
    setFixedSize(ClientWidth, ClientHeight);
    // Auto-fill paints the pale yellow Window colour before paintEvent draws on top of it.
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Ground);
    setPalette(ground);
}

KeyboardChart* KeyboardChart::showFor(QWidget* owner) {
    // Only a direct child of owner counts, so a chart opened for another window is not reused;
    // with no owner every call makes a new chart.
    auto* chart =
        owner ? owner->findChild<KeyboardChart*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!chart) {
        chart = new KeyboardChart(owner);
        // Deleting on close lets the next showFor build a fresh chart instead of finding a closed
        // one.
        chart->setAttribute(Qt::WA_DeleteOnClose);
    }
    chart->show();
    chart->raise();
    chart->activateWindow();
    return chart;
}

void KeyboardChart::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    // With antialiasing off, the outlines and text edges fall on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFont base = font();

    painter.setPen(TitleBlue);
    painter.setFont(boldFont(base, 24));
    painter.drawText(QRect(0, 4, width(), KeyboardTop - 8), Qt::AlignCenter, chart::title());

    // A one-pixel outline scaled by 125 % or 150 % comes out one or two device pixels wide by
    // turns; a whole number of device pixels keeps every key's outline alike.
    QPen outline(Qt::black, std::max(1, qRound(devicePixelRatioF())));
    outline.setCosmetic(true);
    // Holds the Enter key's upper part from the Tab row until its lower part in the Caps row
    // comes; an invalid rect means no upper part has been seen.
    QRect enterUpper;
    for (const chart::Key& key : chart::keys()) {
        const QRect box = keyRect(key);
        // Pen and brush are set again for each key because the mark drawing leaves the red pen
        // behind.
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        if (key.enterTop) {
            enterUpper = box;
            continue;
        }
        // The Enter key's lower part draws the joined L outline; without a stored upper part it
        // falls back to a plain rectangle.
        if (key.lower == QStringLiteral("←") && key.upper == QStringLiteral("Enter") &&
            enterUpper.isValid())
            painter.drawPath(enterOutline(enterUpper, box));
        else
            painter.drawRect(box);

        // The font is set again for each key because drawMark changes it.
        painter.setFont(boldFont(base, 12));
        drawSigns(painter, box, key);
        // A negative keyIndex is a key that plays nothing, and it gets no red mark.
        if (key.keyIndex >= 0) {
            painter.setPen(MarkRed);
            drawMark(painter, box, chart::markOf(key.keyIndex), !key.upper.isEmpty());
        }
    }

    painter.setPen(NoteRed);
    painter.setFont(boldFont(base, 13));
    int top = ExplanationTop;
    // Each explanation line gets a 22-pixel band, left-aligned with the keyboard.
    for (const QString& line : chart::explanation()) {
        painter.drawText(QRect(KeyboardLeft, top, width() - KeyboardLeft, ExplanationPitch),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        top += ExplanationPitch;
    }
}

} // namespace lumeko
