#pragma once

#include "core/practice/PracticePlan.h"
#include "core/recording/Recording.h"
#include "core/score/ScoreSong.h"

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QMenu;
class QShortcut;
class QWidget;

namespace lumeko {

class AccompanimentVoices;
class Clock;
class MidiOutput;
class NoteEngineKeys;
class Player;
class PracticeHistory;
class PracticeHistoryWindow;
class WakeUpTimer;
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
    // What a song's accompaniment and the metronome sound through, and their wake-up.
    MidiOutput& output;
    WakeUpTimer& accompanimentTimer;
    // The open dialog starts in its songs folder 录制; empty for the running program's.
    QString programFolder;
    // The user's data folder, where the practice history is kept; empty keeps none.
    QString dataFolder = {};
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
    // Practises a song's part (events of the keys) named songName.
    // A song's part from a MIDI file: asks how to practise it, then practises it with its
    // accompaniment.
    bool startSong(const Recording& events, const QString& songName,
                   MessageSchedule accompaniment = {},
                   std::optional<SongBeats> beats = std::nullopt, bool askOptions = true,
                   std::optional<score::ScoreSong> score = std::nullopt);

    PracticeCommands& commands() const { return *commands_; }
    QAction* practiceAction() const { return practiceAction_; }
    QAction* historyAction() const { return historyAction_; }
    const PracticeHistory& history() const { return *history_; }

    static constexpr const char* MenuCaptionText = QT_TR_NOOP("跟弹练习(&L)...");
    static constexpr const char* HistoryCaptionText = QT_TR_NOOP("练习记录...");

private:
    void endOtherPlaying();
    void showProgress();
    void showEnded();
    void showHints();

    void showSpeed();

    PracticeParts parts_;
    // The accompaniment's player plays no keys, but a player needs them.
    std::unique_ptr<NoteEngineKeys> keys_;
    std::unique_ptr<AccompanimentVoices> voices_;
    std::unique_ptr<Player> accompaniment_;
    std::unique_ptr<PracticeHistory> history_;
    std::unique_ptr<PracticeCommands> commands_;
    QAction* practiceAction_;
    QAction* historyAction_;
    PracticeHistoryWindow* historyWindow_ = nullptr;
    QShortcut* escape_;
};

} // namespace lumeko
