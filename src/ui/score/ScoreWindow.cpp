/*
 * Shows the current song as a numbered score in a separate window that never takes keyboard focus.
 * ScoreView lays the song out for the chosen key, octave and width. It paints the song with the
 * followed notes highlighted and judgement marks above them, and turns a click into a chosen time
 * or, with Shift, a loop. ScoreWindow holds the key box, heading, hint, export button and a scroll
 * area around the view. It lays the song out again, only while visible, when the song, key, octave
 * or viewport width changes, and scrolls to keep the followed notes in sight.
 */
#include "ui/score/ScoreWindow.h"

#include "core/keyboard/SoundControls.h"
#include "core/score/CurrentSong.h"
#include "core/score/ScoreText.h"
#include "core/system/FileDialogs.h"
#include "core/system/MessageBoxes.h"
#include "ui/score/ScoreExport.h"
#include "ui/score/ScorePainter.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace lumeko {

namespace {

constexpr double UnitPixels = 24.0;
constexpr int Margin = 12;
// Integer division turns the sound controls' semitone offset into whole octaves: -12 gives -1,
// while 5 and -5 both give 0.
constexpr int OctaveSemitones = 12;
constexpr QSize StartSize(680, 440);
constexpr int GapToMainWindow = 8;

// The notes of the followed group: [first, end).
std::pair<int, int> followedNotes(const score::CurrentSong& current) {
    const auto time = current.followedTime();
    if (!time)
        return {-1, -1};
    const auto& notes = current.song().notes;
    const int first = score::noteAt(current.song(), *time);
    if (first < 0)
        return {-1, -1};
    // end grows over the following notes whose start is exactly the first's, so a chord is
    // followed as one group. For example, three notes starting together at index 7 give {7, 10}.
    int end = first;
    while (end < static_cast<int>(notes.size()) && notes[static_cast<std::size_t>(end)].start ==
                                                       notes[static_cast<std::size_t>(first)].start)
        ++end;
    return {first, end};
}

} // namespace

ScoreView::ScoreView(score::CurrentSong& song, QWidget* parent)
    : QWidget(parent)
    , song_(song) {
    // paintEvent fills every repainted pixel with white itself, so Qt does not have to clear the
    // widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double ScoreView::unit() const {
    return UnitPixels;
}

QPointF ScoreView::origin() const {
    // The origin is the margin plus one extra unit on the left: (36, 12) at 24 px per unit.
    return {Margin + unit(), static_cast<double>(Margin)};
}

void ScoreView::setOptions(int tonic, int octave, double width) {
    options_.tonic = tonic;
    options_.octave = octave;
    width_ = width;
    relayout();
}

void ScoreView::relayout() {
    // The line width in units is the width less both margins, less two units, and never under 10.
    // A 656 px viewport gives (656 - 24) / 24 - 2 ≈ 24.3 units.
    options_.lineWidth = std::max(10.0, (width_ - 2 * Margin) / unit() - 2.0);
    layout_ = score::layoutScore(song_.song(), options_);
    // Sizing the view to the layout is what lets the scroll area scroll it; the height adds both
    // margins.
    resize(static_cast<int>(width_),
           static_cast<int>(std::ceil(layout_.height * unit())) + 2 * Margin);
    update();
}

// Unites 2 by 2 unit squares around each glyph of the followed notes, in view pixels. The result
// is empty when nothing is followed.
QRect ScoreView::followedRect() const {
    const auto [first, end] = followedNotes(song_);
    QRectF rect;
    for (const score::Glyph& glyph : layout_.glyphs) {
        if (glyph.note < first || glyph.note >= end)
            continue;
        const QPointF at = origin() + QPointF(glyph.x, glyph.y) * unit();
        rect |= QRectF(at.x() - unit(), at.y() - unit(), 2 * unit(), 2 * unit());
    }
    return rect.toAlignedRect();
}

void ScoreView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Only the exposed rect is cleared and repainted, as WA_OpaquePaintEvent requires.
    painter.fillRect(event->rect(), Qt::white);
    painter.setPen(Qt::black);
    const auto [first, end] = followedNotes(song_);
    ScorePaint paint;
    paint.unit = unit();
    paint.origin = origin();
    // The visible rect is the exposed area, so scrolling repaints only the glyphs near it.
    paint.visible = event->rect();
    paint.firstHighlighted = first;
    paint.endHighlighted = end;
    paintScore(painter, layout_, paint);
    paintJudgements(painter);
}

void ScoreView::paintJudgements(QPainter& painter) const {
    const auto& judgements = song_.judgements();
    if (judgements.empty())
        return;
    const auto& notes = song_.song().notes;
    // A mark a judgement: 准确 green, 稍早 and 稍晚 orange, 错过 red.
    const auto markOf = [](Judgement judgement) -> std::pair<QString, QColor> {
        switch (judgement) {
        case Judgement::Accurate:
            return {tr("准"), QColor(0, 150, 60)};
        case Judgement::Early:
            return {tr("早"), QColor(230, 130, 0)};
        case Judgement::Late:
            return {tr("晚"), QColor(230, 130, 0)};
        case Judgement::Missed:
            break;
        }
        return {tr("错"), QColor(210, 30, 30)};
    };
    const double size = unit();
    painter.save();
    painter.setFont(scoreFont(size * 0.45, true));
    // Each judgement's mark goes above the topmost degree digit among the notes that start within
    // 10 ms of the judgement's time. A judgement with no such digit draws nothing.
    for (const auto& [seconds, judgement] : judgements) {
        // Above the highest digit of the notes that start at the step's time.
        std::optional<QPointF> top;
        for (const score::Glyph& glyph : layout_.glyphs) {
            if (glyph.kind != score::GlyphKind::Degree || glyph.note < 0 ||
                std::abs(notes[std::size_t(glyph.note)].start - seconds) > 0.01)
                continue;
            const QPointF at = origin() + QPointF(glyph.x, glyph.y) * size;
            if (!top || at.y() < top->y())
                top = at;
        }
        if (!top)
            continue;
        const auto [text, colour] = markOf(judgement);
        painter.setPen(colour);
        // The mark's box is 0.6 units tall, running from 1.6 to 1.0 units above the digit's point
        // and centred over it.
        painter.drawText(QRectF(top->x() - size, top->y() - 1.6 * size, 2 * size, 0.6 * size),
                         Qt::AlignCenter, text);
    }
    painter.restore();
}

void ScoreView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The click is converted into the layout's own units, the same space as glyph.x and glyph.y.
    const QPointF at = (event->position() - origin()) / unit();
    const score::Glyph* nearest = nullptr;
    // Only glyphs that belong to a note (note ≥ 0) and lie closer than one unit to the click
    // count, and the closest of them wins.
    double nearestDistance = 1.0; // units
    for (const score::Glyph& glyph : layout_.glyphs) {
        if (glyph.note < 0)
            continue;
        const double distance = std::hypot(glyph.x - at.x(), glyph.y - at.y());
        if (distance < nearestDistance) {
            nearest = &glyph;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return;
    const double time = song_.song().notes[static_cast<std::size_t>(nearest->note)].start;
    // Shift with a click chooses the notes from the one clicked before as a loop.
    if (event->modifiers().testFlag(Qt::ShiftModifier) && loopAnchor_) {
        // The loop runs from the earlier to the later start, whichever of the two was clicked
        // first.
        song_.chooseLoop(std::min(*loopAnchor_, time), std::max(*loopAnchor_, time));
        return;
    }
    // A plain click, or a Shift-click with no earlier click, sets the anchor for a later
    // Shift-click and jumps to the note's time.
    loopAnchor_ = time;
    song_.chooseTime(time);
}

ScoreWindow::ScoreWindow(score::CurrentSong& song, const SoundControls& sound, FileDialogs& dialogs,
                         MessageBoxes& messages, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window)
    , song_(song)
    , sound_(sound)
    , dialogs_(dialogs)
    , messages_(messages)
    , mainWindow_(mainWindow)
    , keyBox_(new QComboBox(this))
    , exportButton_(new QPushButton(tr(ExportText), this))
    , heading_(new QLabel(this))
    , hint_(new QLabel(tr(EmptyHintText), this))
    , scroll_(new QScrollArea(this))
    , view_(new ScoreView(song, scroll_)) {
    setWindowTitle(tr(WindowTitleText));
    setObjectName(QStringLiteral("scoreWindow"));
    resize(StartSize);
    // The keys stay the main window's: the score window never takes them, also not when a
    // note is clicked during practice.
    setFocusPolicy(Qt::NoFocus);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    // Items are indexed by tonic 0 to 11, so the box's current index is the tonic used for layout
    // and export.
    for (int tonic = 0; tonic < 12; ++tonic)
        keyBox_->addItem(QStringLiteral("1=") + score::tonicName(tonic));
    keyBox_->setFocusPolicy(Qt::NoFocus);
    exportButton_->setFocusPolicy(Qt::NoFocus);
    hint_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(view_);
    // The view is not resized by the scroll area; relayout sets its size, and only its width
    // follows the viewport.
    scroll_->setWidgetResizable(false);
    scroll_->setFocusPolicy(Qt::NoFocus);
    // Lines wrap to the viewport width, so horizontal scrolling is turned off.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* bar = new QHBoxLayout;
    bar->addWidget(keyBox_);
    bar->addWidget(heading_, 1);
    bar->addWidget(exportButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(hint_, 1);
    layout->addWidget(scroll_, 1);

    // The filter sees viewport resizes so the score can be laid out again at the new width.
    scroll_->viewport()->installEventFilter(this);
    connect(&song_, &score::CurrentSong::changed, this, &ScoreWindow::songChanged);
    connect(&song_, &score::CurrentSong::followedChanged, this, &ScoreWindow::follow);
    // Judgements only repaint the view; the layout stays as it is.
    connect(&song_, &score::CurrentSong::judgementsChanged, view_, qOverload<>(&QWidget::update));
    connect(&sound_, &SoundControls::changed, this, [this] {
        // Only the octave changes the keys to press; other controls change often.
        const int octave = sound_.selection().octaveOffset / OctaveSemitones;
        if (octave != lastOctave_)
            refresh();
    });
    connect(keyBox_, &QComboBox::currentIndexChanged, this, &ScoreWindow::refresh);
    connect(exportButton_, &QPushButton::clicked, this, &ScoreWindow::exportScore);
    // Sets the key box once at construction; refresh does nothing until the window is shown.
    songChanged();
}

void ScoreWindow::showBeside() {
    if (!placed_ && mainWindow_) {
        // The window is placed only on its first show, and later shows leave it where it is. With
        // the main window's right edge at 800, it goes to x = 808. If it would pass the screen's
        // right edge, it moves under the main window instead. If it would then pass the bottom, it
        // moves to the screen's right edge at the main window's top.
        const QRect main = mainWindow_->frameGeometry();
        QPoint at(main.right() + GapToMainWindow, main.top());
        // Beside the main window when the screen has room, else below it, else over it.
        if (const QScreen* screen = mainWindow_->screen()) {
            const QRect room = screen->availableGeometry();
            if (at.x() + width() > room.right())
                at = QPoint(main.left(), main.bottom() + GapToMainWindow);
            if (at.y() + height() > room.bottom())
                at = QPoint(std::max(room.left(), room.right() - width()), main.top());
        }
        move(at);
        placed_ = true;
    }
    show();
    raise();
    // The main window keeps the keyboard.
    if (mainWindow_)
        mainWindow_->activateWindow();
}

void ScoreWindow::songChanged() {
    const score::ScoreSong& song = song_.song();
    // The blocker stops setCurrentIndex from triggering refresh through the key box, so refresh
    // runs once, below. A song with no tonic gets index 0.
    const QSignalBlocker blocker(keyBox_);
    keyBox_->setCurrentIndex(song.tonic.value_or(0));
    refresh();
    scroll_->verticalScrollBar()->setValue(0);
}

void ScoreWindow::refresh() {
    // A hidden window lays nothing out: a playback's start costs nothing while it is closed.
    if (!isVisible())
        return;
    const score::ScoreSong& song = song_.song();
    const bool empty = song.isEmpty();
    hint_->setVisible(empty);
    scroll_->setVisible(!empty);
    exportButton_->setEnabled(!empty);
    // Remembers the octave in use so the sound-controls handler can skip changes that leave it the
    // same.
    lastOctave_ = sound_.selection().octaveOffset / OctaveSemitones;
    heading_->setText(empty ? QString()
                            : song.title + QStringLiteral("  ") +
                                  scoreHeading(song, keyBox_->currentIndex()));
    // The width comes from the viewport, so the lines fill it without horizontal scrolling.
    view_->setOptions(keyBox_->currentIndex(), lastOctave_, scroll_->viewport()->width());
}

bool ScoreWindow::eventFilter(QObject* watched, QEvent* event) {
    // The lines fill the scroll area's width, known once its layout has run.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize &&
        view_->width() != scroll_->viewport()->width())
        refresh();
    return QWidget::eventFilter(watched, event);
}

void ScoreWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // refresh is skipped while the window is hidden, so showing it lays out whatever changed in
    // the meantime and then scrolls to the followed notes.
    refresh();
    followNow();
}

void ScoreWindow::follow() {
    // The player reports each press in the middle of its timing: the view follows once the
    // window thread is free, a burst of presses once.
    if (followPending_ || !isVisible())
        return;
    followPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // The flag is cleared before followNow runs, so a press that arrives afterwards queues
        // another follow.
        followPending_ = false;
        followNow();
    });
}

void ScoreWindow::followNow() {
    view_->update();
    const QRect rect = view_->followedRect();
    // Keeps the group's centre in view with a vertical margin of half its height plus two units. A
    // 48 px tall group gives 24 + 48 = 72 px.
    if (!rect.isEmpty())
        scroll_->ensureVisible(rect.center().x(), rect.center().y(), rect.width(),
                               rect.height() / 2 + static_cast<int>(view_->unit() * 2));
}

void ScoreWindow::exportScore() {
    const auto path = dialogs_.saveFileName(
        tr(ExportText), tr("PDF 文件 (*.pdf);;PNG 图片 (*.png);;文本文件 (*.txt)"));
    // A cancelled dialog (no value) or an empty name exports nothing.
    if (!path || path->isEmpty())
        return;
    QString file = *path;
    // A name with no extension is written as a PDF.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");
    score::LayoutOptions options;
    // The export uses the key and octave from the last refresh, so the file matches what the
    // window shows.
    options.tonic = keyBox_->currentIndex();
    options.octave = lastOctave_;
    QString error;
    if (!lumeko::exportScore(file, song_.song(), options, &error))
        messages_.warning(tr(WindowTitleText),
                          tr("乐谱没有导出：%1\n%2").arg(QFileInfo(file).fileName(), error));
}

} // namespace lumeko
