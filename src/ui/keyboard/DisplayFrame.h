#pragma once

#include "core/keyboard/KeyLabels.h"

#include <QGroupBox>

#include <array>

class QCheckBox;

namespace lumeko {

// The frame 显示 with the check boxes 简谱, 琴键 and 键盘按键 that switch the labels of the
// white keys.
class DisplayFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit DisplayFrame(QWidget* parent = nullptr);

    QCheckBox* labelBox(LabelKind kind) const {
        return labelBoxes_.at(static_cast<std::size_t>(kind));
    }

private:
    std::array<QCheckBox*, LabelKindCount> labelBoxes_{};
};

} // namespace lumeko
