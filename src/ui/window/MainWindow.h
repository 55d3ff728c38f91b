#pragma once

#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <memory>

class QCheckBox;

namespace lumeko {

class DeviceMenu;
class DisplayFrame;
class ExportCommands;
class HelpCommands;
class InputLanguageTimer;
class KeyLabelControls;
class TrayIcon;
struct DesktopServices;
class KeyboardWidget;
class MainMenus;
class MessageBoxes;
class MidiInput;
class MidiInputMenu;
class ModSynth;
class NoteEngine;
class PcKeyInput;
class PcKeyboard;
class PracticePanel;
class RecorderPanel;
class RecordingFrame;
class SoundPanel;

// The main window. It composes the keyboard, the sound panel, the recording buttons
// and the menus, wires them to the note engine and runs the load and unload sequences;
// the behaviour lives in the parts it owns.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(ModSynth& synth, MessageBoxes& messages, DesktopServices& desktop,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The close request of the File and tray menus: lets pending events run for 0.1 s,
    // then closes the window, which runs the unload sequence.
    void requestClose();

    const QString& closeFlag() const { return closeFlag_; }

    // The parts, for the pieces of the program that plug into the window.
    ModSynth& synth() const { return synth_; }
    MessageBoxes& messages() const { return messages_; }
    NoteEngine& noteEngine() const { return *engine_; }
    PcKeyboard& pcKeyboard() const { return *pcKeyboard_; }
    QWidget* clientArea() const { return centralWidget(); }
    KeyboardWidget* keyboard() const { return keyboard_; }
    SoundPanel& soundPanel() const { return *soundPanel_; }
    DisplayFrame* displayFrame() const { return displayFrame_; }
    QCheckBox* repeatBox() const { return repeatBox_; }
    RecordingFrame* recordingFrame() const { return recordingFrame_; }
    MainMenus& menus() const { return *menus_; }
    DeviceMenu& deviceMenu() const { return *deviceMenu_; }
    MidiInput& midiInput() const { return *midiInput_; }
    MidiInputMenu& midiInputMenu() const { return *midiInputMenu_; }
    RecorderPanel& recorderPanel() const { return *recorderPanel_; }
    ExportCommands& exportCommands() const { return *exports_; }
    PracticePanel& practicePanel() const { return *practice_; }

signals:
    // The end timer fired: the program ends now.
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createClientArea();
    void placeWindow();
    void wireKeys();
    void wireSound();
    void wireDesktop();
    void load();
    void applyStartInstrument();
    void unload();
    void onEndTimer();

    ModSynth& synth_;
    MessageBoxes& messages_;
    std::unique_ptr<NoteEngine> engine_;
    std::unique_ptr<PcKeyboard> pcKeyboard_;
    KeyboardWidget* keyboard_ = nullptr;
    SoundPanel* soundPanel_ = nullptr;
    DisplayFrame* displayFrame_ = nullptr;
    QCheckBox* repeatBox_ = nullptr;
    RecordingFrame* recordingFrame_ = nullptr;
    MainMenus* menus_ = nullptr;
    DeviceMenu* deviceMenu_ = nullptr;
    // Released before the engine, whose input notes it stops.
    std::unique_ptr<MidiInput> midiInput_;
    MidiInputMenu* midiInputMenu_ = nullptr;
    PcKeyInput* keyInput_ = nullptr;
    DesktopServices& desktop_;
    KeyLabelControls* keyLabels_ = nullptr;
    std::unique_ptr<HelpCommands> help_;
    TrayIcon* tray_ = nullptr;
    InputLanguageTimer* inputLanguageTimer_ = nullptr;
    RecorderPanel* recorderPanel_ = nullptr;
    ExportCommands* exports_ = nullptr;
    PracticePanel* practice_ = nullptr;
    QString closeFlag_;
    QTimer endTimer_;
    bool unloaded_ = false;
};

} // namespace lumeko
