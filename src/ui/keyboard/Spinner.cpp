/*
 * A slider shown only as two auto-repeating arrow buttons that fill it top and bottom; each click
 * triggers a single-step add or subtract, so the value keeps to the slider's range and its usual
 * signals. The arrows never take focus, which leaves it on the spinner.
 */
#include "ui/keyboard/Spinner.h"

#include <QToolButton>

namespace lumeko {

namespace {

QToolButton* makeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

Spinner::Spinner(QWidget* parent)
    : QAbstractSlider(parent)
    , up_(makeArrow(Qt::UpArrow, this))
    , down_(makeArrow(Qt::DownArrow, this)) {
    setOrientation(Qt::Vertical);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    connect(up_, &QToolButton::clicked, this,
            [this] { triggerAction(QAbstractSlider::SliderSingleStepAdd); });
    connect(down_, &QToolButton::clicked, this,
            [this] { triggerAction(QAbstractSlider::SliderSingleStepSub); });
    resize(sizeHint());
}

void Spinner::resizeEvent(QResizeEvent* event) {
    QAbstractSlider::resizeEvent(event);
    // The upper arrow takes height / 2 rounded down and the lower one the rest, so the default 21
    // pixels gives 10 and 11.
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

} // namespace lumeko
