#include "ui/keyboard/KeyButton.h"

#include "core/keyboard/KeyMap.h"
#include "ui/keyboard/KeyCaptionPainter.h"
#include "ui/keyboard/PixelGrid.h"

#include <QPainter>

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
    , black_(keymap::isBlackKey(index)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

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

QRect KeyButton::face() const {
    return rect().adjusted(KeyCut, KeyCut, -KeyCut, -KeyCut);
}

QSize KeyButton::sizeHint() const {
    return black_ ? QSize(30, 118) : QSize(37, 194);
}

void KeyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The face covers the device pixels the keyboard's hit test gives this key.
    const QPoint origin = mapTo(window(), QPoint());
    painter.fillRect(
        pixelgrid::snapped(face().translated(origin), devicePixelRatioF()).translated(-origin),
        background());
    painter.setPen(black_ && !red_ && !hinted_ ? Qt::white : Qt::black);
    painter.setFont(font());
    paintKeyCaption(painter, rect(), text());
}

} // namespace lumeko
