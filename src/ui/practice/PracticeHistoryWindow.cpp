/*
 * A dialog with a song list on the left and, on the right, a chart and a best-result label for the
 * song chosen. It holds the PracticeHistory by reference, so the history must outlive the window.
 * showHistory refills the list each time the window is shown and selects the last song; row
 * changes go through showSong, which feeds that song's records to the chart.
 */
#include "ui/practice/PracticeHistoryWindow.h"

#include "core/practice/PracticeHistory.h"
#include "ui/practice/PracticeChart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <cmath>

namespace lumeko {

PracticeHistoryWindow::PracticeHistoryWindow(const PracticeHistory& history, QWidget* parent)
    : QDialog(parent)
    , history_(history)
    , songList_(new QListWidget(this))
    , chart_(new PracticeChart(this))
    , bestLabel_(new QLabel(this)) {
    setWindowTitle(tr(TitleText));
    songList_->setMaximumWidth(200);
    auto* right = new QVBoxLayout;
    right->addWidget(chart_, 1);
    right->addWidget(bestLabel_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(songList_);
    layout->addLayout(right, 1);
    // Every change of the current row, including the one made by showHistory, redraws the chart
    // and the label.
    connect(songList_, &QListWidget::currentRowChanged, this, &PracticeHistoryWindow::showSong);
}

void PracticeHistoryWindow::showHistory() {
    songList_->clear();
    for (const SongHistory& song : history_.songs())
        songList_->addItem(song.name.isEmpty() ? tr("（无名）") : song.name);
    if (!history_.songs().empty())
        songList_->setCurrentRow(int(history_.songs().size()) - 1);
    else
        showSong(-1);
    show();
    raise();
    activateWindow();
}

void PracticeHistoryWindow::showSong(int row) {
    // Row -1, which the list reports once it is empty, and any row past the end show the empty
    // chart and message.
    if (row < 0 || row >= int(history_.songs().size())) {
        chart_->setRecords({});
        bestLabel_->setText(tr("还没有练习记录"));
        return;
    }
    const SongHistory& song = history_.songs()[std::size_t(row)];
    chart_->setRecords(song.records);
    const auto best = song.best();
    // Example: accuracy 0.875 shows as 88, and 42.37 seconds as 42.4; the time the run finished is
    // formatted in the locale's short format.
    bestLabel_->setText(tr("共练习 %1 次。最好成绩：正确率 %2%，用时 %3 秒（%4）")
                            .arg(song.records.size())
                            .arg(std::lround(best->accuracy * 100))
                            .arg(best->seconds, 0, 'f', 1)
                            .arg(QLocale().toString(best->finishedAt, QLocale::ShortFormat)));
}

} // namespace lumeko
