#pragma once

#include "core/song/MidiSong.h"
#include "core/song/SongChoice.h"
#include "core/song/SongParts.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace lumeko {

// What the player does with the song: the dialog's buttons other than 取消.
enum class SongAction { Play, Practise, Save };

struct SongAnswer {
    SongAction action = SongAction::Play;
    song::SongChoice choice;
};

// The dialog of a MIDI file: its parts as a table, the part for the keyboard (a row of the
// table; percussion rows are shown but cannot be chosen), how the part is fitted onto the
// keys with what that does to its notes, the tempo and 伴奏. It only asks: the answer says
// which button and what was chosen.
class MidiSongDialog : public QDialog {
    Q_OBJECT

public:
    // fileName: the window's title.
    MidiSongDialog(const song::MidiSong& song, const QString& fileName, QWidget* parent = nullptr);

    // Shows the dialog modal; nothing when cancelled.
    static std::optional<SongAnswer> ask(const song::MidiSong& song, const QString& fileName,
                                         QWidget* parent);

    // What the controls say now.
    song::SongChoice choice() const;
    // The button that closed the dialog; nothing for 取消, Esc or the close box.
    std::optional<SongAction> action() const { return action_; }

    // The controls, for tests and the keyboard.
    QTableWidget* partsTable() const { return partsTable_; }
    QComboBox* octaveChooser() const { return octaveChooser_; }
    QRadioButton* foldButton() const { return foldButton_; }
    QRadioButton* leaveOutButton() const { return leaveOutButton_; }
    QCheckBox* topNoteBox() const { return topNoteBox_; }
    QSpinBox* tempoBox() const { return tempoBox_; }
    QCheckBox* accompanimentBox() const { return accompanimentBox_; }
    QLabel* countsLabel() const { return countsLabel_; }
    QPushButton* button(SongAction action) const;
    QPushButton* cancelButton() const { return cancelButton_; }

private:
    void fillTable();
    void selectPart(int number);
    std::optional<int> chosenPart() const;
    void showCounts();
    void finish(SongAction action);

    const song::MidiSong& song_;
    std::vector<song::SongPart> parts_;
    QTableWidget* partsTable_;
    QComboBox* octaveChooser_;
    QRadioButton* foldButton_;
    QRadioButton* leaveOutButton_;
    QCheckBox* topNoteBox_;
    QSpinBox* tempoBox_;
    QCheckBox* accompanimentBox_;
    QLabel* countsLabel_;
    QPushButton* playButton_;
    QPushButton* practiseButton_;
    QPushButton* saveButton_;
    QPushButton* cancelButton_;
    std::optional<SongAction> action_;
};

} // namespace lumeko
