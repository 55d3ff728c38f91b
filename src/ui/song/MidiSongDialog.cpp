/*
 * Builds and runs a modal dialog for one MIDI file and turns its controls into a SongAnswer. The
 * constructor fills the parts table from songParts, builds the octave, outside-notes, top-note,
 * tempo and accompaniment controls, and preselects the proposed keyboard part. Changes to the
 * selection, the octave, the outside-notes choice or the top-note box run showCounts, which
 * enables the three action buttons only while a playable part is selected and previews the fit. An
 * action button records its action through finish before accepting, and ask reads the action and
 * choice() from the still-living dialog after exec returns.
 */
#include "ui/song/MidiSongDialog.h"

#include "core/desktop/InstrumentNames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace lumeko {

namespace {

// The octave chooser's first item: the proposed octave; the others are -3..4 in order.
constexpr int AutomaticOctaveItem = 0;

// A percussion cell gets no flags at all, so its row can be neither clicked nor selected. With an
// alignment, for example AlignRight, the text is set to AlignRight|AlignVCenter; with none, the
// item keeps its default alignment.
QTableWidgetItem* cell(const QString& text, bool choosable, Qt::Alignment alignment = {}) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(choosable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
    if (alignment)
        item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

MidiSongDialog::MidiSongDialog(const song::MidiSong& song, const QString& fileName, QWidget* parent)
    : QDialog(parent)
    , song_(song)
    , parts_(song::songParts(song))
    , partsTable_(new QTableWidget(this))
    , octaveChooser_(new QComboBox(this))
    , foldButton_(new QRadioButton(tr("移到最近的琴键"), this))
    , leaveOutButton_(new QRadioButton(tr("略去"), this))
    , topNoteBox_(new QCheckBox(tr("只弹最高音"), this))
    , tempoBox_(new QSpinBox(this))
    , accompanimentBox_(new QCheckBox(tr("伴奏"), this))
    , countsLabel_(new QLabel(this))
    , playButton_(new QPushButton(tr("播放"), this))
    , practiseButton_(new QPushButton(tr("跟弹练习"), this))
    , saveButton_(new QPushButton(tr("保存为录制文件..."), this))
    , cancelButton_(new QPushButton(tr("取消"), this)) {
    setWindowTitle(fileName);
    fillTable();

    auto* outsideRow = new QHBoxLayout;
    auto* outsideGroup = new QButtonGroup(this);
    // The button group makes the two radio buttons exclusive, so checking leaveOutButton_ unchecks
    // foldButton_ and fires its toggled signal.
    for (QRadioButton* button : {foldButton_, leaveOutButton_}) {
        outsideGroup->addButton(button);
        outsideRow->addWidget(button);
    }
    outsideRow->addStretch();
    foldButton_->setChecked(true);
    // Item 0 is the automatic choice; item i above 0 stands for octave LowestOctave + i - 1, which
    // choice() relies on.
    octaveChooser_->addItem(tr("自动"));
    for (int octave = song::LowestOctave; octave <= song::HighestOctave; ++octave)
        octaveChooser_->addItem(QString::number(octave));
    tempoBox_->setRange(song::LowestChosenTempoPercent, song::HighestChosenTempoPercent);
    // The tempo moves in steps of 10 percent and starts at 100 percent.
    tempoBox_->setSingleStep(10);
    tempoBox_->setValue(100);
    tempoBox_->setSuffix(QStringLiteral(" %"));
    accompanimentBox_->setChecked(true);
    accompanimentBox_->setToolTip(tr("其他声部按MIDI文件一起演奏"));

    auto* form = new QFormLayout;
    form->addRow(tr("八度(&O):"), octaveChooser_);
    form->addRow(tr("琴键以外的音符:"), outsideRow);
    form->addRow(QString(), topNoteBox_);
    form->addRow(QString(), countsLabel_);
    form->addRow(tr("速度(&T):"), tempoBox_);
    form->addRow(QString(), accompanimentBox_);

    auto* buttons = new QDialogButtonBox(this);
    // The button box's accepted and rejected signals are not connected, so the roles only place
    // the buttons. Each action button closes the dialog only through finish, and only while a part
    // is chosen.
    buttons->addButton(playButton_, QDialogButtonBox::AcceptRole);
    buttons->addButton(practiseButton_, QDialogButtonBox::AcceptRole);
    buttons->addButton(saveButton_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelButton_, QDialogButtonBox::RejectRole);
    playButton_->setDefault(true);

    auto* partsLabel = new QLabel(tr("选择用琴键弹奏的声部(&P):"), this);
    partsLabel->setBuddy(partsTable_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(partsLabel);
    layout->addWidget(partsTable_);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(playButton_, &QPushButton::clicked, this, [this] { finish(SongAction::Play); });
    connect(practiseButton_, &QPushButton::clicked, this, [this] { finish(SongAction::Practise); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { finish(SongAction::Save); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // The tempo and accompaniment controls are not connected here, so changing them leaves the
    // counts label as it is.
    connect(partsTable_, &QTableWidget::itemSelectionChanged, this, &MidiSongDialog::showCounts);
    connect(octaveChooser_, &QComboBox::currentIndexChanged, this, &MidiSongDialog::showCounts);
    connect(foldButton_, &QRadioButton::toggled, this, &MidiSongDialog::showCounts);
    connect(topNoteBox_, &QCheckBox::toggled, this, &MidiSongDialog::showCounts);

    // This runs after fillTable, because selectPart looks up rows. When nothing is proposed, no
    // row is selected and showCounts disables the action buttons.
    if (const auto proposed = song::defaultKeyboardPart(parts_, song_))
        selectPart(*proposed);
    showCounts();
    partsTable_->setFocus();
}

void MidiSongDialog::fillTable() {
    const QStringList headers = {tr("声部"),   tr("音轨"), tr("声道"),    tr("乐器"),
                                 tr("音符数"), tr("音域"), tr("最多同时")};
    // The table is read-only and selects whole rows one at a time, so chosenPart can take the
    // first selected row.
    partsTable_->setColumnCount(int(headers.size()));
    partsTable_->setHorizontalHeaderLabels(headers);
    partsTable_->setRowCount(int(parts_.size()));
    partsTable_->verticalHeader()->hide();
    partsTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    partsTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    partsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrows move within it.
    partsTable_->setTabKeyNavigation(false);
    const auto right = Qt::AlignRight;
    for (int row = 0; row < int(parts_.size()); ++row) {
        const song::SongPart& part = parts_[std::size_t(row)];
        const bool choosable = !part.percussion;
        const QString instrument = part.percussion
                                       ? tr("%1（伴奏）").arg(shownInstrumentName(part.instrument))
                                       : shownInstrumentName(part.instrument);
        const QList<QTableWidgetItem*> cells = {
            cell(QString::number(part.number), choosable, right),
            cell(part.trackName, choosable),
            cell(QString::number(part.channel + 1), choosable, right),
            cell(instrument, choosable),
            cell(QString::number(part.noteCount), choosable, right),
            cell(song::noteRangeText(part), choosable),
            cell(QString::number(part.mostAtOnce), choosable, right)};
        for (int column = 0; column < int(cells.size()); ++column)
            partsTable_->setItem(row, column, cells[column]);
    }
    partsTable_->resizeColumnsToContents();
    partsTable_->horizontalHeader()->setStretchLastSection(true);
    // Wide enough for every column, tall enough for a few rows without scrolling.
    int width = 2 * partsTable_->frameWidth();
    for (int column = 0; column < partsTable_->columnCount(); ++column)
        width += partsTable_->columnWidth(column);
    // The minimum width is the two frames plus every column's fitted width, plus 24 pixels more.
    partsTable_->setMinimumWidth(width + 24);
    // The height fits between 3 and 8 rows: a file with 1 part still gets room for 3 rows, and one
    // with 12 parts gets room for 8 and scrolls.
    const int shownRows = std::clamp(int(parts_.size()), 3, 8);
    partsTable_->setMinimumHeight(partsTable_->horizontalHeader()->sizeHint().height() +
                                  shownRows * partsTable_->verticalHeader()->defaultSectionSize() +
                                  2 * partsTable_->frameWidth());
}

// Rows are matched by part number, not by row index. An unknown number leaves the selection
// unchanged.
void MidiSongDialog::selectPart(int number) {
    for (int row = 0; row < int(parts_.size()); ++row)
        if (parts_[std::size_t(row)].number == number) {
            partsTable_->setCurrentCell(row, 0);
            partsTable_->selectRow(row);
        }
}

std::optional<int> MidiSongDialog::chosenPart() const {
    const auto rows = partsTable_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    const song::SongPart& part = parts_[std::size_t(rows.constFirst().row())];
    // This guard covers a percussion row that somehow becomes selected, although its cells carry
    // no selectable flag.
    if (part.percussion)
        return std::nullopt;
    return part.number;
}

song::SongChoice MidiSongDialog::choice() const {
    song::SongChoice choice;
    // Part 0 stands for no chosen part. The octave is only set for an explicit item; with the
    // automatic item, fit.octave keeps SongChoice's default.
    choice.part = chosenPart().value_or(0);
    if (octaveChooser_->currentIndex() > AutomaticOctaveItem)
        choice.fit.octave = song::LowestOctave + octaveChooser_->currentIndex() - 1;
    choice.fit.outside =
        leaveOutButton_->isChecked() ? song::OutsideNotes::Leave : song::OutsideNotes::Fold;
    choice.fit.topNoteOnly = topNoteBox_->isChecked();
    choice.fit.tempoPercent = tempoBox_->value();
    choice.accompaniment = accompanimentBox_->isChecked();
    return choice;
}

void MidiSongDialog::showCounts() {
    const auto number = chosenPart();
    // The buttons are enabled only when chosenPart gives a number and findPart finds that part
    // again.
    const song::SongPart* part = number ? song::findPart(parts_, *number) : nullptr;
    for (QPushButton* button : {playButton_, practiseButton_, saveButton_})
        button->setEnabled(part != nullptr);
    // The automatic item names the octave it proposes for the part now chosen.
    octaveChooser_->setItemText(
        AutomaticOctaveItem,
        part
            ? tr("自动（%1）")
                  .arg(song::proposedOctave(song::timedNotes(song_, song::partNotes(song_, *part))))
            : tr("自动"));
    // No parts at all means the file has no notes. Otherwise no playable part is selected, and the
    // label says percussion can only be accompaniment.
    if (!part) {
        countsLabel_->setText(parts_.empty()
                                  ? tr("这个文件没有音符。")
                                  : tr("这个文件没有可以用琴键弹奏的声部：打击乐只能作为伴奏。"));
        return;
    }
    // The preview uses the same fitPart and choice().fit that playing will use, so the label shows
    // the counts the chosen action would produce.
    const song::FittedPart fitted = song::fitPart(song_, *part, choice().fit);
    countsLabel_->setText(song::fitCountsText(fitted));
}

void MidiSongDialog::finish(SongAction action) {
    // This keeps a button that is somehow clicked without a playable part from closing the dialog.
    if (!chosenPart())
        return;
    // The action must be stored before accept, because ask reads action() after exec returns.
    action_ = action;
    accept();
}

QPushButton* MidiSongDialog::button(SongAction action) const {
    switch (action) {
    case SongAction::Play:
        return playButton_;
    case SongAction::Practise:
        return practiseButton_;
    case SongAction::Save:
        // Save falls through to the shared return, so any SongAction value yields a button.
        break;
    }
    return saveButton_;
}

std::optional<SongAnswer> MidiSongDialog::ask(const song::MidiSong& song, const QString& fileName,
                                              QWidget* parent) {
    MidiSongDialog dialog(song, fileName, parent);
    // Rejecting the dialog, or accepting it without an action, gives nothing. The choice is read
    // only after an accepted exec.
    if (dialog.exec() != QDialog::Accepted || !dialog.action())
        return std::nullopt;
    return SongAnswer{*dialog.action(), dialog.choice()};
}

} // namespace lumeko
