#include "ui/keyboard/KeyboardWidget.h"

#include "ui/common/WindowFonts.h"
#include "ui/keyboard/KeyButton.h"

#include <QPainter>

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
            connect(key, &KeyButton::mouseDown, this, &KeyboardWidget::keyMouseDown);
            connect(key, &KeyButton::mouseUp, this, &KeyboardWidget::keyMouseUp);
            keys_[static_cast<std::size_t>(index)] = key;
        }
    }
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
    QPainter painter(this);
    painter.fillRect(QRect(topLeft, bottomRight).translated(0, -Top), Qt::black);
}

} // namespace lumeko
