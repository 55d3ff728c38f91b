#include "ui/keyboard/KeyButton.h"

#include "core/keyboard/KeyMap.h"
#include "ui/keyboard/KeyCaptionPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace lumeko {

namespace {

// The visible part of a key: its rectangle less 5 pixels on every side.
constexpr int KeyCut = 5;
// The keys practice asks for next: light enough for black captions on white keys.
constexpr QColor HintColour(64, 160, 255);

} // namespace

KeyButton::KeyButton(int index, QWidget* parent)
    : QAbstractButton(parent)
    , index_(index)
    , black_(keymap::isBlackKey(index)) {}

QColor KeyButton::background() const {
    if (red_)
        return QColor(255, 0, 0);
    if (hinted_)
        return HintColour;
    return black_ ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

void KeyButton::setRed(bool red) {
    if (red == red_)
        return;
    red_ = red;
    update();
}

void KeyButton::setHinted(bool hinted) {
    if (hinted == hinted_)
        return;
    hinted_ = hinted;
    update();
}

QSize KeyButton::sizeHint() const {
    return black_ ? QSize(30, 118) : QSize(37, 194);
}

void KeyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background());
    painter.setPen(black_ && !red_ && !hinted_ ? Qt::white : Qt::black);
    painter.setFont(font());
    paintKeyCaption(painter, rect(), text());
}

void KeyButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    setMask(QRegion(KeyCut, KeyCut, width() - 2 * KeyCut, height() - 2 * KeyCut));
}

void KeyButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit mouseDown(index_);
    QAbstractButton::mousePressEvent(event);
}

void KeyButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit mouseUp(index_);
    QAbstractButton::mouseReleaseEvent(event);
}

} // namespace lumeko
