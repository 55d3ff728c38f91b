#pragma once

#include "core/midi/ScheduledMessage.h"
#include "core/recording/Recording.h"
#include "core/score/ScoreSong.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QMenu;
class QWidget;

namespace lumeko {

class AccompanimentVoices;
class Clock;
class MidiOutput;
class FileDialogs;
class MessageBoxes;
class NoteEngine;
class NoteEngineKeys;
class Player;
class Recorder;
class RecordingCommands;
class RecordingFrame;
class SongListMenu;
class TakeRecovery;
class WakeUpTimer;
namespace score {
class CurrentSong;
} // namespace score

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
    // Where a song's accompaniment sounds.
    MidiOutput& output;
    // Holds the songs folder 录制; empty for the running program's folder.
    QString programFolder;
    // Where the take being recorded is kept until saved; empty keeps it nowhere.
    QString takeFolder = {};
    // The score window's song: a playback shows and follows the current recording's song.
    score::CurrentSong* currentSong = nullptr;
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
    // Plays a song's part (events of the keys) as 播放文件 plays a file, with the song's
    // accompaniment.
    // score: the song as the score window shows it while it plays.
    void playSong(Recording events, MessageSchedule accompaniment = {},
                  std::optional<score::ScoreSong> score = std::nullopt);
    // The song list's MIDI files go here instead of being played; without it they are
    // played as files.
    void setSongOpener(std::function<void(const std::filesystem::path&)> open) {
        openSong_ = std::move(open);
    }

    // The score of the current recording, with its beats where its file had them; a playback
    // of the current recording shows it. Set when something else replaces the recording.
    void setRecordingSong(score::ScoreSong song);

    Recorder& recorder() const { return *recorder_; }
    RecordingCommands& commands() const { return *commands_; }
    SongListMenu& songList() const { return *songList_; }
    // Nothing when no take is kept.
    TakeRecovery* takeRecovery() const { return takeRecovery_.get(); }

    // The texts the user reads, as written; shown through tr().
    static constexpr const char* RestoreTakeQuestionText =
        QT_TR_NOOP("上次的录制没有保存，要恢复吗?");

private:
    void showButtons();
    void keepTakes(const QString& folder);
    // Offers back the take an earlier run left unsaved: yes makes it the current recording,
    // as if just recorded; no discards it.
    void offerTakeLeftOver();
    void wireScore();

    RecordingFrame& recordingFrame_;
    MessageBoxes& messages_;
    QString programFolder_;
    std::unique_ptr<NoteEngineKeys> keys_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<AccompanimentVoices> voices_;
    std::unique_ptr<Player> player_;
    std::unique_ptr<RecordingCommands> commands_;
    SongListMenu* songList_;
    std::unique_ptr<TakeRecovery> takeRecovery_;
    std::function<void(const std::filesystem::path&)> openSong_;
    score::CurrentSong* currentSong_ = nullptr;
    // The song of the current recording and the recording it was made for.
    std::unique_ptr<score::ScoreSong> recordingSong_;
    Recording recordingOfSong_;
};

} // namespace lumeko
