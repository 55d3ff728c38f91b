#pragma once

#include <QDialog>

class QLabel;
class QListWidget;

namespace lumeko {

class PracticeChart;
class PracticeHistory;

// 练习记录: the songs practised, and for the one chosen a chart of accuracy and time over
// its practices and its best result. It reads the history each time it is shown.
class PracticeHistoryWindow : public QDialog {
    Q_OBJECT

public:
    PracticeHistoryWindow(const PracticeHistory& history, QWidget* parent = nullptr);

    // Shows the window (one for the run), the songs filled in anew.
    void showHistory();

    static constexpr const char* TitleText = QT_TR_NOOP("练习记录");

private:
    void showSong(int row);

    const PracticeHistory& history_;
    QListWidget* songList_;
    PracticeChart* chart_;
    QLabel* bestLabel_;
};

} // namespace lumeko
