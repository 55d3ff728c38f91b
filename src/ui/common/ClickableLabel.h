#pragma once

#include <QLabel>

namespace lumeko {

// A label that reports mouse presses (with the button numbered 1 left, 2 right, 4 middle)
// and clicks of the left button.
class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void mouseDown(int button);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace lumeko
