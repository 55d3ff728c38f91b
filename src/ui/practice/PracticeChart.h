#pragma once

#include "core/practice/PracticeHistory.h"

#include <QWidget>

namespace lumeko {

// A song's practices as a chart drawn with QPainter: accuracy in percent (blue line, left
// scale) and time in seconds (grey bars, right scale), one attempt after another.
class PracticeChart : public QWidget {
    Q_OBJECT

public:
    explicit PracticeChart(QWidget* parent = nullptr);

    void setRecords(std::vector<PracticeRecord> records);
    QSize sizeHint() const override { return {480, 240}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<PracticeRecord> records_;
};

} // namespace lumeko
