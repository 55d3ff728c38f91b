#include "ui/keyboard/SoundPanel.h"

#include "core/desktop/InstrumentNames.h"
#include "core/midi/Chords.h"
#include "ui/common/ClickableLabel.h"
#include "ui/common/WindowFonts.h"
#include "ui/keyboard/Spinner.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>

#include <algorithm>
#include <array>
#include <span>

namespace lumeko {

namespace {

// The light cream orange of the panel labels.
const QColor PanelLabelColour(255, 224, 192);

void makePanelLabel(QLabel* label, const QRect& geometry) {
    label->setGeometry(geometry);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, PanelLabelColour);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
}

QLabel* panelLabel(QWidget* parent, const QRect& geometry) {
    auto* label = new QLabel(parent);
    makePanelLabel(label, geometry);
    label->setFont(fonts::songTi());
    return label;
}

Spinner* spinner(QWidget* parent, const QPoint& topLeft, int minimum, int maximum) {
    auto* bar = new Spinner(parent);
    bar->move(topLeft);
    bar->setRange(minimum, maximum);
    return bar;
}

// Windows' style keeps 4 px inside a push button's edge free of the caption and clips the
// caption to the rest, which leaves a 17-pixel button 9 px: a font taller than SimSun (the
// CJK font that stands in for it where SimSun is missing) loses the lower half of its
// characters. This button draws its caption centred on everything inside its edge.
class WholeCaptionButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
        option.rect = rect().adjusted(1, 1, -1, -1);
        painter.drawControl(QStyle::CE_PushButtonLabel, option);
    }
};

QPushButton* pushCheckBox(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* box = new WholeCaptionButton(text, parent);
    box->setCheckable(true);
    box->setGeometry(geometry);
    box->setFont(fonts::songTi());
    return box;
}

QRadioButton* optionButton(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* option = new QRadioButton(text, parent);
    option->setFont(fonts::songTi());
    // A caption longer than its place (another language's) widens the button to its size
    // hint, margins included, to show it whole; the Chinese captions fit, and their buttons
    // keep their sizes.
    const QStyle* style = option->style();
    const int captionWidth =
        style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
        style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option) +
        option->fontMetrics().horizontalAdvance(text);
    QRect placed = geometry;
    if (captionWidth > geometry.width())
        placed.setWidth(std::max(captionWidth, option->sizeHint().width()));
    option->setGeometry(fonts::wholeCaptionGeometry(*option, placed));
    return option;
}

constexpr int RowGap = 3;
// The neighbours of the row 长音, 静音, 单音, 和弦: the box 重复录制回放 on the left ends at
// this x, the frame 显示 on the right begins at that one.
constexpr int RepeatBoxRight = 377;
constexpr int DisplayFrameLeft = 640;

// Buttons widened for longer captions (another language's) would cover each other or run
// into the controls around them: each starts right of the one before, then the row closes up
// from the right as far as it must to end before `right`. The Chinese captions fit where
// they are placed, and stay there.
void keepInRow(std::span<QWidget* const> row, int left, int right) {
    int free = left;
    for (QWidget* widget : row) {
        widget->move(std::max(widget->x(), free), widget->y());
        free = widget->geometry().right() + 1 + RowGap;
    }
    int end = right;
    for (auto widget = row.rbegin(); widget != row.rend(); ++widget) {
        (*widget)->move(std::min((*widget)->x(), end - (*widget)->width()), (*widget)->y());
        end = (*widget)->x() - RowGap;
    }
}

} // namespace

SoundPanel::SoundPanel(const SoundParts& parts)
    : controls_(parts.controls) {
    createControls(&parts.clientArea);
    showState();
    connectControls();
}

SoundPanel::~SoundPanel() = default;

QWidget* SoundPanel::firstControl() const {
    return channelSpinner();
}

void SoundPanel::setInstrumentChooser(SoundControls::InstrumentChooserRun runChooser) {
    runChooser_ = std::move(runChooser);
}

void SoundPanel::createControls(QWidget* parent) {
    struct Place {
        Bar bar;
        QRect label;
        QPoint spinner;
    };
    static const Place places[] = {
        {Bar::Channel, {12, 10, 112, 23}, {104, 12}},
        {Bar::Pan, {12, 35, 112, 23}, {104, 37}},
        {Bar::Modulation, {12, 59, 112, 23}, {104, 61}},
        {Bar::Volume, {139, 11, 112, 23}, {232, 12}},
        {Bar::Reverb, {139, 35, 112, 23}, {232, 36}},
        {Bar::Chorus, {139, 59, 112, 23}, {232, 60}},
        {Bar::Octave, {519, 8, 112, 23}, {612, 8}},
    };
    for (const Place& p : places)
        labels_[static_cast<std::size_t>(p.bar)] = panelLabel(parent, p.label);

    hintLabel_ = new QLabel(tr("点击选择模拟乐器"), parent);
    hintLabel_->setAlignment(Qt::AlignCenter);
    // Centred where it stands, and wider on both sides when a translation needs it.
    const int hintGrowth =
        std::max(0, hintLabel_->fontMetrics().horizontalAdvance(hintLabel_->text()) - 149);
    hintLabel_->setGeometry(296 - hintGrowth / 2, 16, 149 + hintGrowth, 13);
    instrumentLabel_ = new ClickableLabel(parent);
    makePanelLabel(instrumentLabel_, {268, 36, 222, 21});
    instrumentLabel_->setAlignment(Qt::AlignCenter);
    instrumentLabel_->setFont(fonts::instrumentLabel());
    chordLabel_ = panelLabel(parent, {519, 35, 112, 23});

    // The spinners sit over the right ends of their labels.
    for (const Place& p : places) {
        bars_[static_cast<std::size_t>(p.bar)] = spinner(
            parent, p.spinner, SoundControls::minimum(p.bar), SoundControls::maximum(p.bar));
    }
    chordSpinner_ = spinner(parent, {612, 36}, 0, chords::ChordTypeCount - 1);

    sustainButton_ = pushCheckBox(parent, {388, 64, 55, 17}, tr("长音"));
    muteButton_ = pushCheckBox(parent, {448, 64, 55, 17}, tr("静音"));
    playModeButtons_[0] = optionButton(parent, {520, 64, 53, 17}, tr("单音"));
    playModeButtons_[1] = optionButton(parent, {580, 64, 49, 17}, tr("和弦"));
    // Between the box 重复录制回放 and the frame 显示.
    const std::array<QWidget*, 4> row{sustainButton_, muteButton_, playModeButtons_[0],
                                      playModeButtons_[1]};
    keepInRow(row, RepeatBoxRight + RowGap, DisplayFrameLeft - RowGap);
}

void SoundPanel::connectControls() {
    for (int i = 0; i < SoundControls::BarCount; ++i) {
        const auto which = static_cast<Bar>(i);
        connect(bar(which), &Spinner::valueChanged, this,
                [this, which](int value) { controls_.setValue(which, value); });
    }
    connect(chordSpinner_, &Spinner::valueChanged, &controls_.chord(), &ChordSelector::setBarValue);
    connect(playModeButtons_[0], &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            controls_.chord().selectOption(true);
    });
    connect(playModeButtons_[1], &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            controls_.chord().selectOption(false);
    });
    connect(sustainButton_, &QPushButton::toggled, &controls_, &SoundControls::setSustain);
    connect(muteButton_, &QPushButton::toggled, &controls_, &SoundControls::setMute);
    connect(instrumentLabel_, &ClickableLabel::mouseDown, this, [this] {
        controls_.instrumentLabelPressed(
            [this](const QString& current) -> std::optional<InstrumentChoice> {
                if (!runChooser_)
                    return std::nullopt;
                return runChooser_(current);
            });
    });
    connect(&controls_, &SoundControls::changed, this, &SoundPanel::showState);
}

void SoundPanel::showState() {
    for (int i = 0; i < SoundControls::BarCount; ++i) {
        const auto which = static_cast<Bar>(i);
        const QSignalBlocker blocker(bar(which));
        bar(which)->setValue(controls_.value(which));
        barLabel(which)->setText(controls_.label(which));
    }
    const ChordSelector& chord = controls_.chord();
    {
        const QSignalBlocker blocker(chordSpinner_);
        chordSpinner_->setValue(chord.barValue());
    }
    chordLabel_->setText(chord.label());
    {
        // Checking one option unchecks the other; neither runs its click again.
        const QSignalBlocker blockSingle(playModeButtons_[0]);
        const QSignalBlocker blockChord(playModeButtons_[1]);
        playModeButtons_[chord.singleNoteSelected() ? 0 : 1]->setChecked(true);
    }
    for (auto [box, on] : {std::pair{sustainButton_, controls_.sustain()},
                           std::pair{muteButton_, controls_.mute()}}) {
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    instrumentLabel_->setText(shownInstrumentName(controls_.instrumentName()));
    hintLabel_->setVisible(controls_.infoVisible());
}

} // namespace lumeko
