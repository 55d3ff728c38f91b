#pragma once

#include "core/midi/ScheduledMessage.h"
#include "core/recording/Recording.h"

#include <QObject>
#include <QString>

#include <array>
#include <filesystem>
#include <optional>

namespace lumeko {

class FileDialogs;
class KeyPlayer;
class MessageBoxes;
class Player;
class Recorder;

// The recording buttons, numbered as the program has always numbered them.
enum class RecordingButton { Start = 0, End = 1, Replay = 2, Save = 3, PlayFile = 11, Stop = 12 };

inline constexpr std::array<RecordingButton, 6> AllRecordingButtons = {
    RecordingButton::Start, RecordingButton::End,      RecordingButton::Replay,
    RecordingButton::Save,  RecordingButton::PlayFile, RecordingButton::Stop};

// The commands behind the recording buttons (录制开始, 录制结束, 录制回放, 保存, 播放文件,
// 停 止): their click handler, which buttons are enabled, the stop request that ends a
// playback, the repeat box and the path handed over by the song list.
class RecordingCommands : public QObject {
    Q_OBJECT

public:
    RecordingCommands(Recorder& recorder, Player& player, KeyPlayer& keys, FileDialogs& dialogs,
                      MessageBoxes& messages, QObject* parent = nullptr);

    // A click: enableButtonsFor(button) first, then the button's command.
    void clickButton(RecordingButton button);
    // Sets which buttons are enabled, by the set the button calls for.
    void enableButtonsFor(RecordingButton button);
    // Enabled by the current set, and 停 止 also while a practice runs.
    bool isEnabled(RecordingButton button) const;
    // A practice starts or ends: while it runs 停 止 stays enabled to end it.
    void setPractising(bool practising);
    // True while a recording or a playback runs (their sets enable 录制结束 or 停 止).
    bool isRecordingOrPlaying() const;

    // The box 重复录制回放: a playback that ends starts over.
    void setRepeat(bool ticked) { repeat_ = ticked; }
    // A path that 播放文件 plays instead of asking with the open dialog (the song list's);
    // empty for none.
    void setPresetPlayPath(const std::filesystem::path& path) { presetPlayPath_ = path; }
    void setPresetPlayPath(const QString& path);
    // Where the dialogs of 保存 and 播放文件 start while none has been used in this run: the
    // songs folder 录制, when it exists.
    void setSongsFolder(const QString& folder) { songsFolder_ = folder; }

    // Reads a recording to play or practise. A missing file shows 播放的文件不存在！ and one
    // above the size limit names the limit; any other failure ends the command quietly, as a
    // file that is not a recording does. Empty when there is nothing to play.
    static std::optional<Recording> readToPlay(const std::filesystem::path& path,
                                               MessageBoxes& messages);

    // Plays these events as 播放文件 plays a file's: they become the current recording (none
    // when empty), and the buttons, 停 止 and repeat act as for a file. A song's
    // accompaniment plays with them, and with each replay of them.
    void playRecording(Recording events, MessageSchedule accompaniment = {});

    // True once the stop command has run, until a playback starts.
    bool isStopRequested() const { return stopRequested_; }

    // The texts the user reads, as written; shown through tr(), so that another language
    // can replace them.
    static constexpr const char* DialogTitleText = QT_TR_NOOP("录制文件");
    static constexpr const char* DialogFilterText = QT_TR_NOOP("录制文件(*.vrk)");
    static constexpr const char* OverwriteQuestionText = QT_TR_NOOP("文件已经存在，需要覆盖吗?");
    static constexpr const char* MissingFileText = QT_TR_NOOP("播放的文件不存在！");
    // Shown once a take that holds a MIDI input's notes is saved.
    static constexpr const char* InputNotesNotKeptText =
        QT_TR_NOOP("录制文件只保存琴键的按下和全部抬起：MIDI 输入的力度和单个音符的抬起没有保存。");
    static inline const QString MissingFile = QString::fromUtf8(MissingFileText);
    // %1 the file, %2 the limit in MB.
    static constexpr const char* TooLargeFileText =
        QT_TR_NOOP("文件太大，无法播放：%1\n录制文件最大为 %2 MB。");

signals:
    // The enabled state of one or more buttons changed.
    void buttonsChanged();
    // 保存 wrote the current recording to a file.
    void recordingSaved();
    // 录制结束 ended a recording (also when a playback ends it).
    void recordingEnded();
    // 播放文件 read this file into the current recording; its playback follows.
    void fileOpened(const std::filesystem::path& path);
    // A playback of the current recording started.
    void playbackStarted();

private:
    void replay();
    void endRecording();
    void save();
    void playFile();
    void stop();
    void onRunFinished();
    // The folder of the last file chosen in this run, else the songs folder when it exists.
    QString dialogFolder() const;
    void chosenInDialog(const QString& path);

    Recorder& recorder_;
    Player& player_;
    KeyPlayer& keys_;
    FileDialogs& dialogs_;
    MessageBoxes& messages_;
    // Enabled state by position in AllRecordingButtons; at start 录制开始 and 播放文件.
    std::array<bool, AllRecordingButtons.size()> enabled_ = {true,  false, false,
                                                             false, true,  false};
    bool practising_ = false;
    bool repeat_ = false;
    bool stopRequested_ = false;
    std::filesystem::path presetPlayPath_;
    QString songsFolder_;
    QString lastDialogFolder_;
};

} // namespace lumeko
