#pragma once

#include <QDialog>

namespace lumeko {

// The keyboard chart window ("琴键位置"): a fixed drawing of the PC keyboard with the
// numbered-notation digit of every playing key. It has no behaviour besides being shown
// and closed.
class KeyboardChart : public QDialog {
    Q_OBJECT

public:
    explicit KeyboardChart(QWidget* owner = nullptr);

    // Shows the chart of `owner` without making it modal; when it is already open it is
    // brought to the front instead, so there is never more than one.
    static KeyboardChart* showFor(QWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lumeko
