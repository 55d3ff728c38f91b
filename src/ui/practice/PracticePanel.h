#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QMenu;
class QShortcut;
class QWidget;

namespace lumeko {

class Clock;
class FileDialogs;
class KeyboardWidget;
class MessageBoxes;
class NoteEngine;
class PracticeCommands;
class RecorderPanel;
class RecordingFrame;
class WindowTitle;
namespace score {
class CurrentSong;
}

// What practice works with: parts of the main window and the system's services.
struct PracticeParts {
    QWidget& window; // takes Esc
    WindowTitle& title;
    QMenu& fileMenu;
    QAction* after; // the entry follows this one
    KeyboardWidget& keyboard;
    NoteEngine& engine;
    RecorderPanel& recorder;
    RecordingFrame& recordingFrame;
    MessageBoxes& messages;
    const Clock& clock;
    FileDialogs& dialogs;
    // The open dialog starts in its songs folder 录制; empty for the running program's.
    QString programFolder;
    // The score window's song: a practice of a file shows it and follows the current step.
    score::CurrentSong* currentSong = nullptr;
};

// 跟弹练习 on the main window: the File menu entry after the export entries, the hint
// colour on the keys, the progress in the title, 停 止 and Esc to end early. Practice
// takes the note engine's presses, so every way of playing a key counts. Starting a
// practice ends a playback or a recording, and starting one of those ends the practice.
class PracticePanel : public QObject {
    Q_OBJECT

public:
    explicit PracticePanel(const PracticeParts& parts);
    ~PracticePanel() override;

    // Practises the song of this file, as --practice does at start.
    bool start(const QString& path);

    PracticeCommands& commands() const { return *commands_; }
    QAction* practiceAction() const { return practiceAction_; }

    static constexpr const char* MenuCaptionText = QT_TR_NOOP("跟弹练习(&L)...");

private:
    void endOtherPlaying();
    void showProgress();
    void showEnded();
    void showHints();

    PracticeParts parts_;
    std::unique_ptr<PracticeCommands> commands_;
    QAction* practiceAction_;
    QShortcut* escape_;
};

} // namespace lumeko
