#pragma once

#include <QMainWindow>
#include <QString>
#include <QTimer>

class QLabel;

namespace lumeko {

class ModSynth;
class MessageBoxes;

// The main window form1. It composes the panels and runs the load and unload sequences;
// the behaviour lives in the objects it owns.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(ModSynth& synth, MessageBoxes& messages, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The close request of the File and tray menus: lets pending events run for 0.1 s,
    // then closes the window, which runs the unload sequence.
    void requestClose();

    const QString& closeFlag() const { return closeFlag_; }

signals:
    // The end timer fired: the program ends now.
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void unload();
    void onEndTimer();
    void newPresets();
    void applyStartInstrument();

    ModSynth& synth_;
    MessageBoxes& messages_;
    QLabel* instrumentLabel_ = nullptr;
    QString closeFlag_;
    QTimer endTimer_;
    bool unloaded_ = false;
};

} // namespace lumeko
