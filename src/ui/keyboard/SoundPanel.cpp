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

#include <algorithm>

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

QPushButton* pushCheckBox(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* box = new QPushButton(text, parent);
    box->setCheckable(true);
    box->setGeometry(geometry);
    box->setFont(fonts::songTi());
    return box;
}

QRadioButton* optionButton(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* option = new QRadioButton(text, parent);
    option->setFont(fonts::songTi());
    // A caption longer than its place (another language's) widens the button to show it
    // whole; the Chinese captions fit.
    const QStyle* style = option->style();
    const int needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
                       style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option) +
                       option->fontMetrics().horizontalAdvance(text);
    option->setGeometry(geometry.adjusted(0, 0, std::max(0, needed - geometry.width()), 0));
    return option;
}

} // namespace

SoundPanel::SoundPanel(QWidget* clientArea, MidiOutput& synth, NoteEngine& engine, QObject* parent)
    : QObject(parent)
    , controls_(synth, engine) {
    createControls(clientArea);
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
    connect(instrumentLabel_, &ClickableLabel::mouseDown, this, [this](int button) {
        controls_.instrumentLabelPressed(
            button, [this](const QString& current) -> std::optional<InstrumentChoice> {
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
