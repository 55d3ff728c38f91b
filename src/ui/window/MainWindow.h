#pragma once

#include <QMainWindow>
#include <QTimer>

#include <memory>

class QCheckBox;

namespace lumeko {

class DeviceMenu;
class DisplayFrame;
class ExportCommands;
class HelpCommands;
class InputLanguageTimer;
class TrayIcon;
class WindowTitle;
struct DesktopServices;
class KeyboardWidget;
class MainMenus;
class MessageBoxes;
class MidiInput;
class MidiInputMenu;
class MidiOutput;
class NoteEngine;
class PcKeyInput;
class PcKeyboard;
class PracticePanel;
class RecorderPanel;
class RecordingFrame;
class SoundControls;
class SongPanel;
class SoundPanel;
class ScoreWindow;
namespace score {
class CurrentSong;
}

namespace testing {
struct MainWindowParts;
}

// The main window. It composes the keyboard, the sound panel, the recording buttons
// and the menus, wires them to the note engine and runs the load and unload sequences;
// the behaviour lives in the parts it owns.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(MidiOutput& synth, MessageBoxes& messages, DesktopServices& desktop,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The close request of the File and tray menus: lets pending events run for 0.1 s,
    // then closes the window, which runs the unload sequence. A request while one waits,
    // or after the window has closed, does nothing.
    void requestClose();

    // True from a close request or the unload sequence on: the end timer then ends the
    // program.
    bool isClosing() const { return closing_; }

    // The parts that main hands the command-line options and the audio renderer to.
    MidiInputMenu& midiInputMenu() const { return *midiInputMenu_; }
    RecorderPanel& recorderPanel() const { return *recorderPanel_; }
    ExportCommands& exportCommands() const { return *exports_; }
    PracticePanel& practicePanel() const { return *practice_; }
    SongPanel& songPanel() const { return *songPanel_; }

signals:
    // The end timer fired: the program ends now.
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The one seam through which tests reach the other parts (tests/app/MainWindowFixture.h).
    friend struct testing::MainWindowParts;

    void createClientArea();
    void placeWindow();
    void wireKeys();
    void wireSound();
    void wireDesktop();
    void load();
    void applyStartInstrument();
    void unload();
    void onEndTimer();
    void addScoreWindow();
    void showScoreWindow();

    MidiOutput& synth_;
    MessageBoxes& messages_;
    DesktopServices& desktop_;
    // The sound controls, the engine, the PC keyboard and the title outlive every part that
    // refers to them: those parts are owned here, after them, so they go first and before any
    // child object of the window, whatever order Qt deletes the children in.
    std::unique_ptr<SoundControls> soundControls_;
    std::unique_ptr<NoteEngine> engine_;
    std::unique_ptr<PcKeyboard> pcKeyboard_;
    std::unique_ptr<WindowTitle> title_;
    // The score window's song, which the recorder and practice panels set.
    std::unique_ptr<score::CurrentSong> currentSong_;
    std::unique_ptr<SoundPanel> soundPanel_;
    std::unique_ptr<RecorderPanel> recorderPanel_;
    std::unique_ptr<ExportCommands> exports_;
    std::unique_ptr<PracticePanel> practice_;
    std::unique_ptr<SongPanel> songPanel_;
    // Stops the notes its input started, through the engine.
    std::unique_ptr<MidiInput> midiInput_;
    std::unique_ptr<PcKeyInput> keyInput_;
    KeyboardWidget* keyboard_ = nullptr;
    DisplayFrame* displayFrame_ = nullptr;
    QCheckBox* repeatBox_ = nullptr;
    RecordingFrame* recordingFrame_ = nullptr;
    MainMenus* menus_ = nullptr;
    DeviceMenu* deviceMenu_ = nullptr;
    MidiInputMenu* midiInputMenu_ = nullptr;
    std::unique_ptr<HelpCommands> help_;
    TrayIcon* tray_ = nullptr;
    InputLanguageTimer* inputLanguageTimer_ = nullptr;
    // Created the first time 乐谱 opens.
    ScoreWindow* scoreWindow_ = nullptr;
    bool closing_ = false;
    // The close request's wait before the window closes.
    QTimer closeDelay_;
    QTimer endTimer_;
    bool unloaded_ = false;
};

} // namespace lumeko
