#include "ui/keyboard/DisplayFrame.h"

#include <QCheckBox>

namespace lumeko {

DisplayFrame::DisplayFrame(QWidget* parent)
    : QGroupBox(tr("显示"), parent) {
    setGeometry(640, 4, 97, 77);
    // The boxes are 13 pixels high; the style's own indicator is taller and would lose its
    // top and bottom edges.
    setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 11px; height: 11px; }"));
    const QString captions[] = {tr("简谱"), tr("琴键"), tr("键盘按键")};
    for (int index = 0; index < 3; ++index) {
        auto* box = new QCheckBox(captions[index], this);
        box->setGeometry(12, 20 + 16 * index, 81, 13);
        labelBoxes_[static_cast<std::size_t>(index)] = box;
    }
}

} // namespace lumeko
