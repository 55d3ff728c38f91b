#pragma once

#include <QFrame>

#include <map>

class QPushButton;

namespace lumeko {

class ClickableLabel;

// Frame1 below the keyboard: the recording buttons Command1 (0, 1, 2, 3, 11, 12) and the red
// link label 按键图示 (wangye 4). The frame reaches below the window's bottom edge; only its
// upper part shows.
class RecordingFrame : public QFrame {
    Q_OBJECT

public:
    explicit RecordingFrame(QWidget* parent = nullptr);

    // Command1 (index); nullptr for an index the group does not have.
    QPushButton* command1(int index) const;
    ClickableLabel* chartLink() const { return chartLink_; }

signals:
    // The Command1 group's click, with the index of the clicked button.
    void command1Clicked(int index);

private:
    std::map<int, QPushButton*> command1_;
    ClickableLabel* chartLink_;
};

} // namespace lumeko
