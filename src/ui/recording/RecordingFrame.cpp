/*
 * Builds the frame's fixed layout of six push buttons and the red clickable chart label. Each
 * button forwards its click as buttonClicked with its RecordingButton id, so listeners work with
 * ids rather than holding the buttons. button() looks a button up by that id.
 */
#include "ui/recording/RecordingFrame.h"

#include "core/recording/RecordingCommands.h"
#include "ui/common/ClickableLabel.h"

#include <QPushButton>

namespace lumeko {

RecordingFrame::RecordingFrame(QWidget* parent)
    : QFrame(parent)
    , chartLink_(new ClickableLabel(QStringLiteral("按键图示"), this)) {
    setFrameShape(QFrame::NoFrame);
    setGeometry(12, 292, 729, 89);

    struct Button {
        RecordingButton id;
        int left;
        const char* caption;
        bool enabled;
    };
    using C = RecordingButton;
    // Only Start and PlayFile begin enabled. Each button is 85 by 25 pixels at y = 4, and the left
    // offsets step by roughly a hundred pixels.
    static const Button buttons[] = {
        {C::Start, 24, "录制开始(&S)", true},    {C::End, 124, "录制结束(&E)", false},
        {C::Replay, 228, "录制回放(&O)", false}, {C::Stop, 332, "停 止(&T)", false},
        {C::Save, 440, "保存(&B)", false},       {C::PlayFile, 572, "播放文件(&F)", true},
    };
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setGeometry(b.left, 4, 85, 25);
        button->setEnabled(b.enabled);
        const RecordingButton id = b.id;
        // Each lambda holds its own copy of the id, so every connection emits the id of the button
        // it belongs to.
        connect(button, &QPushButton::clicked, this, [this, id] { emit buttonClicked(id); });
        buttons_[id] = button;
    }

    chartLink_->setGeometry(652, 39, 57, 17);
    chartLink_->setCursor(Qt::PointingHandCursor);
    QPalette palette = chartLink_->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    chartLink_->setPalette(palette);
}

QPushButton* RecordingFrame::button(RecordingButton id) const {
    const auto found = buttons_.find(id);
    // find keeps this const lookup from inserting anything; an id with no button gives null.
    return found == buttons_.end() ? nullptr : found->second;
}

} // namespace lumeko
