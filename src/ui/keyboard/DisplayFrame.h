#pragma once

#include <QGroupBox>

#include <array>

class QCheckBox;

namespace lumeko {

// The frame 显示 with the check boxes Check2 (0) 简谱, (1) 琴键, (2) 键盘按键 that switch
// the labels of the white keys.
class DisplayFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit DisplayFrame(QWidget* parent = nullptr);

    QCheckBox* check2(int index) const { return check2_.at(static_cast<std::size_t>(index)); }

private:
    std::array<QCheckBox*, 3> check2_{};
};

} // namespace lumeko
