#pragma once

#include "core/midi/ChannelSettings.h"

#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;

namespace lumeko {

// The instrument chooser: the 128 General MIDI names, the current one selected, the arrow
// keys moving the selection. OK, a double click or Enter chooses the selected entry; OK with
// nothing selected, cancel, Esc, or any other way of closing chooses nothing.
class InstrumentChooser : public QDialog {
    Q_OBJECT

public:
    explicit InstrumentChooser(const QString& current, QWidget* parent = nullptr);

    // Builds the dialog afresh, shows it modally and returns the choice when it has closed.
    static std::optional<InstrumentChoice> choose(const QString& current, QWidget* parent);

    const std::optional<InstrumentChoice>& choice() const { return choice_; }

    QListWidget* instrumentList() const { return instrumentList_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onOk();
    void onCancel();

    std::optional<InstrumentChoice> choice_;
    QListWidget* instrumentList_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

} // namespace lumeko
