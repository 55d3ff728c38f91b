#pragma once

#include <QAbstractSlider>

class QToolButton;

namespace lumeko {

// A vertical scroll bar so small that only its two arrow buttons show. The upper arrow
// raises the value by one, the lower one lowers it; value changes are those of any slider.
class Spinner : public QAbstractSlider {
    Q_OBJECT

public:
    explicit Spinner(QWidget* parent = nullptr);

    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

    QSize sizeHint() const override { return {20, 21}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace lumeko
