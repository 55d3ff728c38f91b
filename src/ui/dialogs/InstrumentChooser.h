#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace lumeko {

class ModSynth;

// The instrument chooser: the 128 General MIDI names, the current one selected. It hands the
// choice back through ModSynth's exchange pair: on OK (or a double click) the chosen name
// and its program, or an empty name and program -1 when nothing is selected; on cancel or
// any other way of closing an empty name, the program left as it was.
class FrmSynthInsts : public QDialog {
    Q_OBJECT

public:
    FrmSynthInsts(ModSynth& synth, QWidget* parent = nullptr);

    // Builds the dialog afresh, shows it modally and returns when it has closed.
    static void choose(ModSynth& synth, QWidget* parent);

    QListWidget* lstInstruments() const { return lstInstruments_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdOkClick();
    void cmdCancelClick();

    ModSynth& synth_;
    QListWidget* lstInstruments_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};

} // namespace lumeko
