/*
 * Drives MidiSongDialog through its widget accessors on a hand-built song. The song has one track
 * named Band holding a bass on channel 0, a tune on channel 1 and drums on the percussion channel,
 * which the dialog shows as three parts. The tests check the table's columns and the proposed
 * part, and that the percussion row cannot be selected. They check that the counts label follows
 * the fitting controls and that SongChoice reflects every control. They also cover Enter and
 * Escape, and the messages for a song with only percussion or with no notes.
 */
#include "ui/song/MidiSongDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumeko;

namespace {

// Every note lasts 240 ticks at velocity 100. The song is otherwise default-constructed.
song::MidiNote note(qint64 start, int channel, int key) {
    return {start, start + 240, channel, key, 100};
}

// A bass of three notes, a tune of three notes partly above the keys, and drums of four.
song::MidiSong bandSong() {
    song::MidiTrack band;
    band.name = QStringLiteral("Band");
    band.notes = {note(0, 0, 40),
                  note(0, 1, 50),
                  note(0, song::PercussionChannel, 36),
                  note(240, 0, 43),
                  note(240, 1, 96),
                  note(240, song::PercussionChannel, 36),
                  note(480, 0, 45),
                  note(480, 1, 98),
                  note(480, song::PercussionChannel, 36),
                  note(720, song::PercussionChannel, 38)};
    song::MidiSong result;
    result.tracks = {band};
    return result;
}

// Gives the first selected row, or nothing when no row is selected, so a refused selection shows
// as a different value.
std::optional<int> selectedRow(const MidiSongDialog& dialog) {
    const auto rows = dialog.partsTable()->selectionModel()->selectedRows();
    return rows.isEmpty() ? std::nullopt : std::optional(rows.constFirst().row());
}

// Bass and tune both have three notes, and the higher tune on row 1 is proposed. Part numbers run
// one above row numbers, so row 1 is part 2.
TEST(MidiSongDialog, ShowsThePartsAndProposesTheHigherOfTheLongestParts) {
    const auto midiSong = bandSong();
    MidiSongDialog dialog(midiSong, QStringLiteral("band.mid"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("band.mid"));
    QTableWidget* table = dialog.partsTable();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("Band"));
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("2"));      // channel 1..16
    EXPECT_EQ(table->item(1, 3)->text(), QStringLiteral("大钢琴")); // program 0
    // The range runs from the tune's lowest note, 50, to its highest, 98.
    EXPECT_EQ(table->item(1, 5)->text(), QStringLiteral("D3–D7"));
    EXPECT_EQ(table->item(2, 2)->text(), QStringLiteral("10"));
    EXPECT_EQ(selectedRow(dialog), 1);
    EXPECT_EQ(dialog.choice().part, 2);
    // Percussion is shown but cannot be chosen.
    EXPECT_FALSE(table->item(2, 0)->flags() & Qt::ItemIsSelectable);
    // Selecting the percussion row must leave the selection elsewhere.
    table->selectRow(2);
    EXPECT_NE(selectedRow(dialog), 2);
}

TEST(MidiSongDialog, TheCountsFollowTheFittingChoices) {
    const auto midiSong = bandSong();
    MidiSongDialog dialog(midiSong, QStringLiteral("band.mid"));
    // The tune spans more than the 44 keys: the proposed octave holds its two high notes and
    // moves the low one.
    EXPECT_EQ(dialog.countsLabel()->text(), QStringLiteral("移动了 1 个音符"));
    // With outside notes left out, the tune's low note is now dropped instead of moved.
    dialog.leaveOutButton()->setChecked(true);
    EXPECT_EQ(dialog.countsLabel()->text(), QStringLiteral("略去了 1 个琴键以外的音符"));
    dialog.octaveChooser()->setCurrentIndex(1); // -3: every note above the keys
    EXPECT_EQ(dialog.choice().fit.octave, -3);
    EXPECT_EQ(dialog.countsLabel()->text(), QStringLiteral("略去了 3 个琴键以外的音符"));
    // Row 0 is the bass, so the choice becomes part 1.
    dialog.partsTable()->selectRow(0);
    EXPECT_EQ(dialog.choice().part, 1);

    dialog.topNoteBox()->setChecked(true);
    // Asks for 250 %, which the box clamps to 200.
    dialog.tempoBox()->setValue(250);
    dialog.accompanimentBox()->setChecked(false);
    const song::SongChoice choice = dialog.choice();
    EXPECT_EQ(choice.fit.outside, song::OutsideNotes::Leave);
    EXPECT_TRUE(choice.fit.topNoteOnly);
    EXPECT_EQ(choice.fit.tempoPercent, 200); // the most the box allows
    EXPECT_FALSE(choice.accompaniment);
}

TEST(MidiSongDialog, EnterPlaysEscapeCancelsAndOnlyPercussionOffersNothing) {
    const auto midiSong = bandSong();
    {
        MidiSongDialog dialog(midiSong, QStringLiteral("band.mid"));
        dialog.show();
        // Return on the table accepts the dialog and records Play as the action.
        QTest::keyClick(dialog.partsTable(), Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.action(), SongAction::Play);
    }
    {
        MidiSongDialog dialog(midiSong, QStringLiteral("band.mid"));
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.action(), std::nullopt);
    }
    // A song whose only notes are percussion leaves all three actions disabled but Cancel enabled.
    song::MidiSong drums;
    drums.tracks = {song::MidiTrack{}};
    drums.tracks[0].notes = {note(0, song::PercussionChannel, 36)};
    MidiSongDialog dialog(drums, QStringLiteral("drums.mid"));
    for (const SongAction action : {SongAction::Play, SongAction::Practise, SongAction::Save})
        EXPECT_FALSE(dialog.button(action)->isEnabled());
    EXPECT_TRUE(dialog.cancelButton()->isEnabled());
    EXPECT_EQ(dialog.countsLabel()->text(),
              QStringLiteral("这个文件没有可以用琴键弹奏的声部：打击乐只能作为伴奏。"));
    // A default-constructed song has no tracks at all, which gives the no-notes message.
    const song::MidiSong silent;
    EXPECT_EQ(MidiSongDialog(silent, QStringLiteral("silent.mid")).countsLabel()->text(),
              QStringLiteral("这个文件没有音符。"));
}

} // namespace
