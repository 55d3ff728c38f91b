#pragma once

#include "core/score/ScoreLayout.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

class QPainter;

namespace lumeko {

class FileDialogs;
class MessageBoxes;
class SoundControls;
namespace score {
class CurrentSong;
}

// The score's drawing inside the window's scroll area: lays the song out to the area's
// width, draws the followed notes in the hint colour and hands clicks on notes to the song.
class ScoreView : public QWidget {
    Q_OBJECT

public:
    ScoreView(score::CurrentSong& song, QWidget* parent);

    void setOptions(int tonic, int octave, double width);
    const score::ScoreLayout& layout() const { return layout_; }
    // Where the followed notes are, in the view's coordinates; empty when none are.
    QRect followedRect() const;
    double unit() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void relayout();
    QPointF origin() const;
    // The marks of a practice in time above the judged notes' digits.
    void paintJudgements(QPainter& painter) const;

    score::CurrentSong& song_;
    score::LayoutOptions options_;
    score::ScoreLayout layout_;
    double width_ = 0.0;
    // The note clicked last: a click with Shift makes the notes from it to there a loop.
    std::optional<double> loopAnchor_;
};

// The window 乐谱: the current song in numbered notation with the keys to press, the key
// box 1=C … 1=B, 导出乐谱..., beside the main window. Its own window, so the main window
// keeps its size and layout.
class ScoreWindow : public QWidget {
    Q_OBJECT

public:
    ScoreWindow(score::CurrentSong& song, const SoundControls& sound, FileDialogs& dialogs,
                MessageBoxes& messages, QWidget* mainWindow);

    // Shows the window beside the main window the first time, raises it afterwards.
    void showBeside();

    ScoreView& view() const { return *view_; }

    static constexpr const char* WindowTitleText = QT_TR_NOOP("乐谱");
    static constexpr const char* EmptyHintText =
        QT_TR_NOOP("没有乐谱。播放、练习一首歌，或录制结束后，这里显示它的简谱和要按的键。");
    static constexpr const char* ExportText = QT_TR_NOOP("导出乐谱...");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void songChanged();
    void refresh();
    void follow();
    void followNow();
    void exportScore();

    score::CurrentSong& song_;
    const SoundControls& sound_;
    FileDialogs& dialogs_;
    MessageBoxes& messages_;
    QWidget* mainWindow_;
    QComboBox* keyBox_;
    QPushButton* exportButton_;
    QLabel* heading_;
    QLabel* hint_;
    QScrollArea* scroll_;
    ScoreView* view_;
    bool placed_ = false;
    int lastOctave_ = 0;
    bool followPending_ = false;
};

} // namespace lumeko
