#pragma once

#include <QAbstractButton>
#include <QColor>

namespace lumeko {

// One key of the on-screen keyboard: a button painted in its own background colour (white,
// black, red while it sounds, or the hint colour while practice asks for it) with its caption
// centred, cut by 5 pixels on every side.
// It reports presses and releases of the left mouse button, the one that plays; the other
// buttons do nothing on a key.
class KeyButton : public QAbstractButton {
    Q_OBJECT

public:
    KeyButton(int index, QWidget* parent = nullptr);

    int index() const { return index_; }
    bool isBlack() const { return black_; }
    bool isRed() const { return red_; }
    // The colour the key shows now.
    QColor background() const;
    void setRed(bool red);
    bool isHinted() const { return hinted_; }
    // Red wins while the key sounds.
    void setHinted(bool hinted);

    QSize sizeHint() const override;

signals:
    void mouseDown(int index);
    void mouseUp(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const int index_;
    const bool black_;
    bool red_ = false;
    bool hinted_ = false;
};

} // namespace lumeko
