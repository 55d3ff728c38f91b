#include "ui/keyboard/KeyboardWidget.h"

#include "ui/common/WindowFonts.h"
#include "ui/keyboard/KeyButton.h"
#include "ui/keyboard/PixelGrid.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace lumeko {

namespace {

constexpr int FirstWhiteLeft = 4;
constexpr int WhiteStep = 28;
constexpr QSize WhiteSize(37, 194);
constexpr QSize BlackSize(30, 118);
constexpr int BlackOffset = 16;
constexpr int Width = 745;

// Number of white keys left of key `index`.
int whitesBelow(int index) {
    int count = 0;
    for (int i = 0; i < index; ++i) {
        if (!keymap::isBlackKey(i))
            ++count;
    }
    return count;
}

} // namespace

QRect KeyboardWidget::keyGeometry(int index) {
    if (keymap::isBlackKey(index)) {
        const QRect below = keyGeometry(index - 1);
        return {QPoint(below.left() + BlackOffset, Top), BlackSize};
    }
    return {QPoint(FirstWhiteLeft + WhiteStep * whitesBelow(index), Top), WhiteSize};
}

KeyboardWidget::KeyboardWidget(QWidget* parent)
    : QWidget(parent) {
    setGeometry(0, Top, Width, WhiteSize.height());
    const QStringList tips = keymap::keyTips();
    // White keys first, so the black keys lie above them.
    for (const bool black : {false, true}) {
        for (int index = 0; index < keymap::KeyCount; ++index) {
            if (keymap::isBlackKey(index) != black)
                continue;
            auto* key = new KeyButton(index, this);
            key->setGeometry(keyGeometry(index).translated(0, -Top));
            key->setToolTip(tips[index]);
            if (!black)
                key->setFont(fonts::songTi());
            keys_[static_cast<std::size_t>(index)] = key;
        }
    }
}

int KeyboardWidget::keyAt(const QPointF& position) const {
    const QPoint origin = mapTo(window(), QPoint());
    const QPointF inWindow = position + origin;
    // Black keys first: they lie above the white keys.
    for (const bool black : {true, false}) {
        for (const KeyButton* key : keys_) {
            if (key->isBlack() != black)
                continue;
            const QRect face = key->face().translated(key->pos() + origin);
            if (pixelgrid::covers(face, inWindow, devicePixelRatioF()))
                return key->index();
        }
    }
    return -1;
}

bool KeyboardWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const int index = keyAt(help->pos()); index >= 0)
            QToolTip::showText(help->globalPos(), key(index)->toolTip(), this,
                               key(index)->geometry());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void KeyboardWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressedKey_ >= 0)
        return;
    // The position in the window keeps the fraction of a logical pixel that a pointer at a
    // fractional scale reports; the position in the keyboard comes rounded.
    pressedKey_ = keyAt(event->scenePosition() - mapTo(window(), QPointF()));
    if (pressedKey_ < 0)
        return;
    // A key clicked takes the focus, as the button under the pointer does.
    if (key(pressedKey_)->focusPolicy() & Qt::ClickFocus)
        key(pressedKey_)->setFocus(Qt::MouseFocusReason);
    emit keyMouseDown(pressedKey_);
}

void KeyboardWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressedKey_ < 0)
        return;
    const int released = pressedKey_;
    pressedKey_ = -1;
    emit keyMouseUp(released);
}

void KeyboardWidget::setKeyRed(int index, bool red) {
    if (!keymap::isValidKey(index))
        return;
    key(index)->setRed(red);
    // A plain update is painted a frame (5 ms) later, which may be just when the player's
    // next event is due; painted right after the change, the keys keep out of its way.
    changedKeys_ += key(index)->geometry();
    if (!paintQueued_) {
        paintQueued_ = true;
        QMetaObject::invokeMethod(this, &KeyboardWidget::paintChangedKeys, Qt::QueuedConnection);
    }
}

void KeyboardWidget::paintChangedKeys() {
    paintQueued_ = false;
    if (isVisible())
        repaint(changedKeys_);
    changedKeys_ = QRegion();
}

void KeyboardWidget::setKeyHinted(int index, bool hinted) {
    if (keymap::isValidKey(index))
        key(index)->setHinted(hinted);
}

void KeyboardWidget::setCaption(int index, const QString& caption) {
    if (keymap::isValidKey(index))
        key(index)->setText(caption);
}

void KeyboardWidget::setTabOrderBefore(QWidget* next) {
    for (int index = 1; index < keymap::KeyCount; ++index)
        setTabOrder(key(index - 1), key(index));
    if (next)
        setTabOrder(key(keymap::KeyCount - 1), next);
}

void KeyboardWidget::paintEvent(QPaintEvent*) {
    // The black rectangle one pixel outside the visible part of the keys on every side:
    // it shows as the border of the keyboard and the gaps between the white keys.
    const QRect first = keyGeometry(0);
    const QRect last = keyGeometry(keymap::KeyCount - 1);
    const QPoint topLeft(first.left() + 4, first.top() + 4);
    const QPoint bottomRight(last.left() + last.width() - 5, first.top() + first.height() - 5);
    // On the same device pixels as the keys' faces, so the gaps come out even at any scale.
    const QPoint origin = mapTo(window(), QPoint());
    const QRect frame = QRect(topLeft, bottomRight).translated(0, -Top);
    QPainter painter(this);
    painter.fillRect(
        pixelgrid::snapped(frame.translated(origin), devicePixelRatioF()).translated(-origin),
        Qt::black);
}

} // namespace lumeko
