#pragma once

#include <QObject>
#include <QString>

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

// What the recording panel takes from the system. An empty program folder is the folder of
// the running program.
struct RecorderServices {
    Clock& clock;
    WakeUpTimer& timer;
    FileDialogs& dialogs;
    QString programFolder;
};

// Recording and playback on the main window: the recording buttons, the repeat box and the
// song list, on the note engine. The window creates it and calls
// loadSongList() while it loads and stop() while it unloads.
class RecorderPanel : public QObject {
    Q_OBJECT

public:
    using Services = RecorderServices;

    RecorderPanel(NoteEngine& engine, RecordingFrame& recordingFrame, QCheckBox& repeatBox,
                  QMenu& songListMenu, MessageBoxes& messages, QWidget* window,
                  const Services& services);
    ~RecorderPanel() override;

    // Load step: the song list from the recordings folder.
    void loadSongList();
    // Unload step: the stop command, which releases all keys and ends a playback.
    void stop();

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
