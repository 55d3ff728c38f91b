#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace lumeko {

class FileDialogs;
class KeyPlayer;
class MessageBoxes;
class Player;
class Recorder;

// The recording buttons Command1 (0 录制开始, 1 录制结束, 2 录制回放, 3 保存, 11 播放文件,
// 12 停 止) and the commands behind them: their click handler, enableButtonsFor, the stop request
// that ends a playback, the repeat box Check1 and the path handed over by the song list.
class RecordingCommands : public QObject {
    Q_OBJECT

public:
    static constexpr int Start = 0;
    static constexpr int End = 1;
    static constexpr int Replay = 2;
    static constexpr int Save = 3;
    static constexpr int PlayFile = 11;
    static constexpr int Stop = 12;
    static constexpr std::array<int, 6> Indexes = {Start, End, Replay, Save, PlayFile, Stop};

    RecordingCommands(Recorder& recorder, Player& player, KeyPlayer& keys, FileDialogs& dialogs,
                      MessageBoxes& messages, QObject* parent = nullptr);

    // The Command1 click handler: enableButtonsFor(index) first, then the command of the index.
    void clickButton(int index);
    // Sets which buttons are enabled and ReleaseMark, by the set the index calls for; other
    // indexes change nothing.
    void enableButtonsFor(int index);
    bool isEnabled(int index) const;

    // Check1 重复录制回放: a playback that ends starts over.
    void setRepeat(bool ticked) { repeat_ = ticked; }
    // PresetPlayPath: played by 播放文件 instead of asking with the open dialog.
    void setPresetPlayPath(const QString& path) { presetPlayPath_ = path; }

    // PlayStopRequest: "停止" once the stop command has run, emptied when a playback starts.
    const QString& playStopRequest() const { return playStopRequest_; }

    static inline const QString StopRequested = QStringLiteral("停止");
    static inline const QString ProgramTitle = QStringLiteral("Lumeko");
    static inline const QString DialogTitle = QStringLiteral("录制文件");
    static inline const QString DialogFilter = QStringLiteral("录制文件(*.vrk)");
    static inline const QString OverwriteQuestion = QStringLiteral("文件已经存在，需要覆盖吗?");
    static inline const QString MissingFile = QStringLiteral("播放的文件不存在！");
    // %1 the file, %2 the limit in MB.
    static inline const QString TooLargeFile =
        QStringLiteral("文件太大，无法播放：%1\n录制文件最大为 %2 MB。");

signals:
    // The enabled state of one or more buttons changed.
    void buttonsChanged();

private:
    void replay();
    void save();
    void playFile();
    void stop();
    void onRunFinished();

    Recorder& recorder_;
    Player& player_;
    KeyPlayer& keys_;
    FileDialogs& dialogs_;
    MessageBoxes& messages_;
    // Enabled state by position in Indexes; at start 录制开始 and 播放文件.
    std::array<bool, Indexes.size()> enabled_ = {true, false, false, false, true, false};
    bool repeat_ = false;
    QString playStopRequest_;
    QString presetPlayPath_;
};

} // namespace lumeko
