#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>

class QCheckBox;
class QMenu;
class QWidget;

namespace lumeko {

class Clock;
class FileDialogs;
class MessageBoxes;
class NoteEngine;
class NoteEngineKeys;
class Player;
class Recorder;
class RecordingCommands;
class RecordingFrame;
class SongListMenu;
class WakeUpTimer;

// What the recording panel works with: parts of the main window and the system's services.
struct RecorderParts {
    QWidget& window;
    NoteEngine& engine;
    RecordingFrame& recordingFrame;
    QCheckBox& repeatBox;
    QMenu& songListMenu;
    MessageBoxes& messages;
    Clock& clock;
    WakeUpTimer& timer;
    FileDialogs& dialogs;
    // Holds the songs folder 录制; empty for the running program's folder.
    QString programFolder;
};

// Recording and playback on the main window: the recording buttons, the repeat box and the
// song list, on the note engine. The window creates it and calls
// loadSongList() while it loads and stop() while it unloads.
class RecorderPanel : public QObject {
    Q_OBJECT

public:
    explicit RecorderPanel(const RecorderParts& parts);
    ~RecorderPanel() override;

    // Load step: the song list from the recordings folder.
    void loadSongList();
    // Unload step: the stop command, which releases all keys and ends a playback.
    void stop();
    // 播放文件 with this file instead of the open dialog, as the song list plays a song.
    void playFile(const std::filesystem::path& path);

    Recorder& recorder() const { return *recorder_; }
    RecordingCommands& commands() const { return *commands_; }
    SongListMenu& songList() const { return *songList_; }

private:
    void showButtons();

    RecordingFrame& recordingFrame_;
    QString programFolder_;
    std::unique_ptr<NoteEngineKeys> keys_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<Player> player_;
    std::unique_ptr<RecordingCommands> commands_;
    SongListMenu* songList_;
};

} // namespace lumeko
