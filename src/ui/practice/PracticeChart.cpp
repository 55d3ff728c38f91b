/*
 * Draws a list of practice records as one chart. Each record gets an equal-width slot across the
 * plot, holding a grey bar for its seconds and a blue point for its accuracy, and the points are
 * joined into a line. setRecords stores the records and schedules a repaint. paintEvent redraws
 * everything from records_ each time: frame, bars, line, the scales on both sides, the attempt
 * range and a legend. With no records it draws only the frame and a message.
 */
#include "ui/practice/PracticeChart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lumeko {

namespace {

const QColor AccuracyColour(64, 160, 255);
const QColor TimeColour(200, 200, 200);
// Horizontal room on each side for the scale labels; the top keeps half of it.
constexpr int Margin = 40;
// Below the plot: the attempts' scale and the legend.
constexpr int BottomLines = 2;

} // namespace

PracticeChart::PracticeChart(QWidget* parent)
    : QWidget(parent) {
    setMinimumSize(320, 160);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void PracticeChart::setRecords(std::vector<PracticeRecord> records) {
    records_ = std::move(records);
    update();
}

void PracticeChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    // The plot leaves Margin at left and right, Margin/2 at the top, and at the bottom 12 px plus
    // one text line for the attempt range and one for the legend.
    const QRectF plot = QRectF(rect()).adjusted(Margin, Margin / 2, -Margin,
                                                -(12 + BottomLines * metrics.height()));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawRect(plot);
    if (records_.empty()) {
        painter.drawText(plot, Qt::AlignCenter, tr("还没有练习记录"));
        return;
    }
    // Floored at 1 so the bar heights never divide by zero; if every record took 0 seconds, all
    // bars are empty and the right scale reads 1.
    const double longest =
        std::max(1.0, std::ranges::max(records_, {}, &PracticeRecord::seconds).seconds);
    // Example: a plot 400 px wide with 4 records gives 100 px slots, so record 0 is centred at
    // left+50 and record 3 at left+350.
    const double slotWidth = plot.width() / double(records_.size());
    const auto xOf = [&](std::size_t i) { return plot.left() + slotWidth * (double(i) + 0.5); };

    // Time as bars behind, accuracy as a line in front.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // Bar height is proportional to the longest record: 30 s against 60 s fills half the plot.
        // Each bar is 60% of its slot, centred on the slot.
        const double height = plot.height() * records_[i].seconds / longest;
        painter.fillRect(
            QRectF(xOf(i) - slotWidth * 0.3, plot.bottom() - height, slotWidth * 0.6, height),
            TimeColour);
    }
    QPainterPath line;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // Accuracy 1.0 reaches the top, where the 100% label is drawn, and 0 the bottom; 0.75 sits
        // a quarter of the plot height below the top.
        const QPointF point(xOf(i), plot.bottom() - plot.height() * records_[i].accuracy);
        // The first record starts the path; each later one extends it.
        i == 0 ? line.moveTo(point) : line.lineTo(point);
    }
    painter.setPen(QPen(AccuracyColour, 2));
    painter.drawPath(line);
    // Setting the brush fills the dots that follow; the bars were drawn with fillRect and were not
    // affected.
    painter.setBrush(AccuracyColour);
    for (std::size_t i = 0; i < records_.size(); ++i)
        painter.drawEllipse(QPointF(xOf(i), plot.bottom() - plot.height() * records_[i].accuracy),
                            3, 3);

    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRectF(0, plot.top() - metrics.height() / 2.0, Margin - 4, metrics.height()),
                     Qt::AlignRight, QStringLiteral("100%"));
    painter.drawText(
        QRectF(0, plot.bottom() - metrics.height() / 2.0, Margin - 4, metrics.height()),
        Qt::AlignRight, QStringLiteral("0%"));
    // Right scale: the longest time rounded to whole seconds, level with the top of the plot,
    // where the longest bar ends.
    painter.drawText(
        QRectF(plot.right() + 4, plot.top() - metrics.height() / 2.0, Margin - 4, metrics.height()),
        Qt::AlignLeft, tr("%1秒").arg(std::lround(longest)));
    // One line under the plot names the first and the last attempt, not each slot.
    painter.drawText(QRectF(plot.left(), plot.bottom() + 4, plot.width(), metrics.height()),
                     Qt::AlignCenter, tr("第 1 次 … 第 %1 次").arg(records_.size()));

    // The legend, below the scale's first attempt: what the line and the bars are.
    const double legendY = plot.bottom() + 8 + metrics.height();
    // The legend starts at the plot's left edge: a short blue line, its label, then a grey swatch
    // and its label.
    const QString accuracy = tr("正确率");
    const QString time = tr("用时");
    double x = plot.left();
    painter.setPen(QPen(AccuracyColour, 2));
    painter.drawLine(QPointF(x, legendY + metrics.height() / 2.0),
                     QPointF(x + 16, legendY + metrics.height() / 2.0));
    x += 20;
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QPointF(x, legendY + metrics.ascent()), accuracy);
    // Moves past the accuracy label plus a 16 px gap, so the time entry never overlaps that label,
    // whatever its width.
    x += metrics.horizontalAdvance(accuracy) + 16;
    painter.fillRect(QRectF(x, legendY + 2, 12, metrics.height() - 4), TimeColour);
    painter.drawText(QPointF(x + 16, legendY + metrics.ascent()), time);
}

} // namespace lumeko
