#pragma once

#include "core/keyboard/KeyMap.h"

#include <QRegion>
#include <QWidget>

#include <array>

namespace lumeko {

class KeyButton;

// The 44 key buttons on the black rectangle that frames them. Its top-left corner is where
// the keys begin in the window (left 0, top 92); black keys lie above the white keys.
// It takes the mouse for its keys: a press plays the key painted under the pointer.
class KeyboardWidget : public QWidget {
    Q_OBJECT

public:
    // Position of the keyboard in the window's client area.
    static constexpr int Top = 92;

    explicit KeyboardWidget(QWidget* parent = nullptr);

    KeyButton* key(int index) const { return keys_.at(static_cast<std::size_t>(index)); }
    // Shows key `index` red or in its own colour, painted as soon as the handler that
    // changed it returns.
    void setKeyRed(int index, bool red);
    // Shows key `index` in the hint colour while it does not sound.
    void setKeyHinted(int index, bool hinted);
    // The text written on a key (white keys only carry one).
    void setCaption(int index, const QString& caption);
    // Keys take the focus in index order; `next` follows the last key.
    void setTabOrderBefore(QWidget* next);

    // Where key `index` lies in the window: white keys 37 x 194 at 4 + 28 k, black keys
    // 30 x 118 16 pixels right of the white key below.
    static QRect keyGeometry(int index);
    // The key whose face is painted at `position` (in the keyboard's coordinates, on the
    // device pixel grid of its window), or -1 between and around the keys.
    int keyAt(const QPointF& position) const;

signals:
    // The left mouse button went down or up on key `index`.
    void keyMouseDown(int index);
    void keyMouseUp(int index);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintChangedKeys();

    std::array<KeyButton*, keymap::KeyCount> keys_{};
    QRegion changedKeys_;
    bool paintQueued_ = false;
    // The key the left button went down on, released when the button comes up wherever it is.
    int pressedKey_ = -1;
};

} // namespace lumeko
