#include "core/recording/RecordingCommands.h"

#include "core/keyboard/NoteEngine.h"
#include "core/recording/KeyPlayer.h"
#include "core/recording/Player.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingFile.h"
#include "core/system/FileDialogs.h"
#include "core/system/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lumeko {

namespace {

struct ButtonSet {
    std::array<bool, RecordingCommands::Indexes.size()> enabled;
    bool pauseRecording; // ReleaseMark "暂停记录", else empty
};

// The sets that enableButtonsFor gives the buttons, in the order of Indexes.
constexpr ButtonSet RecordingSet = {{false, true, false, false, false, false}, false};
constexpr ButtonSet IdleSet = {{true, false, true, true, true, false}, true};
constexpr ButtonSet PlayingSet = {{false, false, false, false, false, true}, true};

const ButtonSet* buttonSetFor(int index) {
    switch (index) {
    case RecordingCommands::Start:
        return &RecordingSet;
    case RecordingCommands::End:
    case RecordingCommands::Save:
    case RecordingCommands::PlayFile:
    case RecordingCommands::Stop:
        return &IdleSet;
    case RecordingCommands::Replay:
        return &PlayingSet;
    default:
        return nullptr;
    }
}

} // namespace

RecordingCommands::RecordingCommands(Recorder& recorder, Player& player, KeyPlayer& keys,
                                     FileDialogs& dialogs, MessageBoxes& messages, QObject* parent)
    : QObject(parent)
    , recorder_(recorder)
    , player_(player)
    , keys_(keys)
    , dialogs_(dialogs)
    , messages_(messages) {
    connect(&player_, &Player::finished, this, &RecordingCommands::onRunFinished);
    connect(&player_, &Player::stopped, this, [this] { clickButton(Stop); });
}

bool RecordingCommands::isEnabled(int index) const {
    const auto* position = std::find(Indexes.begin(), Indexes.end(), index);
    return position != Indexes.end() && enabled_[std::size_t(position - Indexes.begin())];
}

void RecordingCommands::enableButtonsFor(int index) {
    const ButtonSet* set = buttonSetFor(index);
    if (!set)
        return;
    if (enabled_ != set->enabled) {
        enabled_ = set->enabled;
        emit buttonsChanged();
    }
    keys_.setReleaseMark(set->pauseRecording ? PauseRecording : QString());
}

void RecordingCommands::clickButton(int index) {
    enableButtonsFor(index);
    switch (index) {
    case Start:
        recorder_.start();
        enableButtonsFor(Start);
        break;
    case End:
        recorder_.end();
        break;
    case Replay:
        replay();
        break;
    case Save:
        save();
        break;
    case PlayFile:
        playFile();
        break;
    case Stop:
        stop();
        break;
    default:
        break;
    }
}

void RecordingCommands::replay() {
    recorder_.end();
    playStopRequest_.clear();
    enableButtonsFor(Replay);
    player_.start(recorder_.recording());
}

void RecordingCommands::onRunFinished() {
    clickButton(Stop);
    // An empty recording would start over at once for ever: it plays once.
    if (repeat_ && player_.eventCount() > 0)
        clickButton(Replay);
}

void RecordingCommands::stop() {
    playStopRequest_ = StopRequested;
    keys_.setReleaseMark(PauseRecording);
    keys_.releaseAllKeys();
    enableButtonsFor(Stop);
    // A waiting playback sees the request at once and ends.
    player_.checkNow();
}

void RecordingCommands::save() {
    const auto path = dialogs_.saveFileName(DialogTitle, DialogFilter);
    if (!path || path->isEmpty())
        return;
    if (QFileInfo::exists(*path) &&
        messages_.question(ProgramTitle, OverwriteQuestion) != MessageBoxes::Answer::Yes)
        return;
    QString error;
    if (!writeRecordingFile(*path, recorder_.recording(), &error)) {
        messages_.warning(
            ProgramTitle,
            QStringLiteral("文件没有保存：%1\n%2").arg(QFileInfo(*path).fileName(), error));
    }
}

void RecordingCommands::playFile() {
    QString path = presetPlayPath_;
    if (path.isEmpty()) {
        const auto chosen = dialogs_.openFileName(DialogTitle, DialogFilter);
        if (!chosen || chosen->isEmpty())
            return;
        path = *chosen;
    }
    if (!QFileInfo::exists(path)) {
        messages_.information(ProgramTitle, MissingFile);
        return;
    }
    RecordingReadError error;
    auto events = readRecordingFile(path, &error);
    if (!events) {
        // Other failures end the command quietly, as a file that is not a recording does.
        if (error.kind == RecordingReadError::Kind::TooLarge)
            messages_.warning(
                ProgramTitle,
                TooLargeFile.arg(QDir::toNativeSeparators(path)).arg(MaxRecordingFileBytes >> 20));
        return;
    }
    if (!events->empty())
        recorder_.replaceRecording(std::move(*events));
    clickButton(Replay);
}

} // namespace lumeko
