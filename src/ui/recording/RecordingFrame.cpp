#include "ui/recording/RecordingFrame.h"

#include "ui/common/ClickableLabel.h"
#include "core/recording/RecordingCommands.h"

#include <QPushButton>

namespace lumeko {

RecordingFrame::RecordingFrame(QWidget* parent)
    : QFrame(parent)
    , chartLink_(new ClickableLabel(QStringLiteral("按键图示"), this)) {
    setFrameShape(QFrame::NoFrame);
    setGeometry(12, 292, 729, 89);

    struct Button {
        int index;
        int left;
        const char* caption;
        bool enabled;
    };
    using C = RecordingCommands;
    static const Button buttons[] = {
        {C::Start, 24, "录制开始(&S)", true},    {C::End, 124, "录制结束(&E)", false},
        {C::Replay, 228, "录制回放(&O)", false}, {C::Stop, 332, "停 止(&T)", false},
        {C::Save, 440, "保存(&B)", false},       {C::PlayFile, 572, "播放文件(&F)", true},
    };
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setGeometry(b.left, 4, 85, 25);
        button->setEnabled(b.enabled);
        const int index = b.index;
        connect(button, &QPushButton::clicked, this,
                [this, index] { emit command1Clicked(index); });
        command1_[index] = button;
    }

    chartLink_->setGeometry(652, 39, 57, 17);
    chartLink_->setCursor(Qt::PointingHandCursor);
    QPalette palette = chartLink_->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    chartLink_->setPalette(palette);
}

QPushButton* RecordingFrame::command1(int index) const {
    const auto found = command1_.find(index);
    return found == command1_.end() ? nullptr : found->second;
}

} // namespace lumeko
