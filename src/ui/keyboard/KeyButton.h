#pragma once

#include <QAbstractButton>
#include <QColor>

namespace lumeko {

// One key of the on-screen keyboard: a button painted in its own background colour (white,
// black, red while it sounds, or the hint colour while practice asks for it) with its caption
// centred, cut by 5 pixels on every side. Only that face is painted; the rest of the key's
// rectangle shows what lies below. The mouse passes through the key to the keyboard, which
// finds the key under the pointer by the pixels each key paints.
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

    // The visible part of the key, in its own coordinates.
    QRect face() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const int index_;
    const bool black_;
    bool red_ = false;
    bool hinted_ = false;
};

} // namespace lumeko
