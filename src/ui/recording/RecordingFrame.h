#pragma once

#include "core/recording/RecordingCommands.h"

#include <QFrame>

#include <map>

class QPushButton;

namespace lumeko {

class ClickableLabel;

// The frame below the keyboard: the six recording buttons and the red link label 按键图示.
// The frame reaches below the window's bottom edge; only its upper part shows.
class RecordingFrame : public QFrame {
    Q_OBJECT

public:
    explicit RecordingFrame(QWidget* parent = nullptr);

    QPushButton* button(RecordingButton id) const;
    ClickableLabel* chartLink() const { return chartLink_; }

signals:
    void buttonClicked(RecordingButton id);

private:
    std::map<RecordingButton, QPushButton*> buttons_;
    ClickableLabel* chartLink_;
};

} // namespace lumeko
