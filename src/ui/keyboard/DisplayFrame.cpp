/*
 * Builds the 显示 group box with three check boxes stacked 16 pixels apart. They are stored in
 * labelBoxes_ in caption order, which is the order labelBox(kind) indexes them by.
 */
#include "ui/keyboard/DisplayFrame.h"

#include <QCheckBox>

namespace lumeko {

DisplayFrame::DisplayFrame(QWidget* parent)
    : QGroupBox(QStringLiteral("显示"), parent) {
    setGeometry(640, 4, 97, 77);
    const QString captions[] = {QStringLiteral("简谱"), QStringLiteral("琴键"),
                                QStringLiteral("键盘按键")};
    for (int index = 0; index < 3; ++index) {
        auto* box = new QCheckBox(captions[index], this);
        box->setGeometry(12, 20 + 16 * index, 81, 13);
        labelBoxes_[static_cast<std::size_t>(index)] = box;
    }
}

} // namespace lumeko
