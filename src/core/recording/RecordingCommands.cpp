/*
 * Runs the recording buttons: every click first switches the enabled buttons to the set that
 * button calls for, then runs its command on the recorder, the player or a file. The player's
 * finished and stopped signals come back as a click of 停 止, and a finished run is replayed when
 * the repeat box is ticked. stopRequested_ is set by 停 止 and cleared when a replay starts. A file
 * reaches the player by becoming the recorder's current recording, which a 录制回放 click then plays.
 */
#include "core/recording/RecordingCommands.h"

#include "core/desktop/VersionTitle.h"
#include "core/recording/FileNames.h"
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

using ButtonSet = std::array<bool, AllRecordingButtons.size()>;

// The sets that enableButtonsFor gives the buttons, in the order of AllRecordingButtons.
constexpr ButtonSet RecordingSet = {false, true, false, false, false, false};
// Given by End, Save, PlayFile and Stop: everything except 录制结束 and 停 止 is enabled.
constexpr ButtonSet IdleSet = {true, false, true, true, true, false};
constexpr ButtonSet PlayingSet = {false, false, false, false, false, true};

// Start gives RecordingSet, where only 录制结束 is enabled; Replay gives PlayingSet, where only 停 止 is
// enabled; every other button leaves the buttons idle.
const ButtonSet& buttonSetFor(RecordingButton button) {
    switch (button) {
    case RecordingButton::Start:
        return RecordingSet;
    case RecordingButton::Replay:
        return PlayingSet;
    case RecordingButton::End:
    case RecordingButton::Save:
    case RecordingButton::PlayFile:
    case RecordingButton::Stop:
        break;
    }
    return IdleSet;
}

// The set is indexed by position in AllRecordingButtons, not by the button's number: PlayFile (11)
// reads index 4.
bool isInSet(const ButtonSet& set, RecordingButton button) {
    const auto* position =
        std::find(AllRecordingButtons.begin(), AllRecordingButtons.end(), button);
    return set[std::size_t(position - AllRecordingButtons.begin())];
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
    // Both ends of a run go through the 停 止 click, so the buttons return to idle and all keys are
    // released.
    connect(&player_, &Player::finished, this, &RecordingCommands::onRunFinished);
    connect(&player_, &Player::stopped, this, [this] { clickButton(RecordingButton::Stop); });
}

bool RecordingCommands::isEnabled(RecordingButton button) const {
    return isInSet(enabled_, button) || (practising_ && button == RecordingButton::Stop);
}

bool RecordingCommands::isRecordingOrPlaying() const {
    // 录制结束 is enabled only in RecordingSet and 停 止 only in PlayingSet.
    return isInSet(enabled_, RecordingButton::End) || isInSet(enabled_, RecordingButton::Stop);
}

void RecordingCommands::setPractising(bool practising) {
    if (practising_ == practising)
        return;
    practising_ = practising;
    emit buttonsChanged();
}

void RecordingCommands::enableButtonsFor(RecordingButton button) {
    const ButtonSet& set = buttonSetFor(button);
    // buttonsChanged fires only when the set really changes.
    if (enabled_ != set) {
        enabled_ = set;
        emit buttonsChanged();
    }
}

void RecordingCommands::clickButton(RecordingButton button) {
    enableButtonsFor(button);
    switch (button) {
    case RecordingButton::Start:
        recorder_.start();
        enableButtonsFor(RecordingButton::Start);
        break;
    case RecordingButton::End:
        endRecording();
        break;
    case RecordingButton::Replay:
        replay();
        break;
    case RecordingButton::Save:
        save();
        break;
    case RecordingButton::PlayFile:
        playFile();
        break;
    case RecordingButton::Stop:
        stop();
        break;
    }
}

void RecordingCommands::endRecording() {
    // recordingEnded is emitted only when a recording was running, so a replay from idle emits
    // nothing.
    const bool wasRecording = recorder_.isRecording();
    recorder_.end();
    if (wasRecording)
        emit recordingEnded();
}

void RecordingCommands::replay() {
    endRecording();
    // Cleared before the run starts, so a 停 止 from an earlier run does not end this one.
    stopRequested_ = false;
    enableButtonsFor(RecordingButton::Replay);
    emit playbackStarted();
    player_.start(recorder_.recording(), recorder_.accompaniment());
}

void RecordingCommands::onRunFinished() {
    // 停 止 runs first, leaving the buttons idle, and the replay then switches them to PlayingSet.
    // eventCount includes accompaniment messages, so a song with accompaniment only still repeats.
    clickButton(RecordingButton::Stop);
    // An empty recording would start over at once for ever: it plays once.
    if (repeat_ && player_.eventCount() > 0)
        clickButton(RecordingButton::Replay);
}

void RecordingCommands::stop() {
    stopRequested_ = true;
    // None of these releases reaches the recorder; the notes a take played as a MIDI input
    // played them stop too.
    keys_.releaseEverything();
    enableButtonsFor(RecordingButton::Stop);
    // A waiting playback sees the request at once and ends.
    player_.checkNow();
}

void RecordingCommands::save() {
    const auto path =
        dialogs_.saveFileName(tr(DialogTitleText), tr(DialogFilterText), dialogFolder());
    // No path, or an empty one, means the dialog was cancelled.
    if (!path || path->isEmpty())
        return;
    // The folder is remembered even if the overwrite is then refused.
    chosenInDialog(*path);
    if (QFileInfo::exists(*path) &&
        messages_.plainQuestion(programName(), tr(OverwriteQuestionText)) !=
            MessageBoxes::Answer::Yes)
        return;
    QString error;
    // On failure the warning names the file and the writer's reason, and recordingSaved is not
    // emitted.
    if (!writeRecordingFile(*path, recorder_.recording(), &error)) {
        messages_.warning(programName(),
                          tr("文件没有保存：%1\n%2").arg(QFileInfo(*path).fileName(), error));
        return;
    }
    // A .vrk holds key presses and releases of all keys only: say what was left behind.
    if (holdsInputNotes(recorder_.recording()))
        messages_.information(programName(), tr(InputNotesNotKeptText));
    emit recordingSaved();
}

QString RecordingCommands::dialogFolder() const {
    if (!lastDialogFolder_.isEmpty())
        return lastDialogFolder_;
    // Else the system would start in the working folder, wherever the program was started
    // from, and a saved take would miss the song list.
    return QFileInfo(songsFolder_).isDir() ? songsFolder_ : QString();
}

void RecordingCommands::chosenInDialog(const QString& path) {
    lastDialogFolder_ = QFileInfo(path).absolutePath();
}

void RecordingCommands::setPresetPlayPath(const QString& path) {
    // An empty text gives an empty path, which playFile takes as no preset.
    presetPlayPath_ = path.isEmpty() ? std::filesystem::path() : filenames::pathOf(path);
}

std::optional<Recording> RecordingCommands::readToPlay(const std::filesystem::path& path,
                                                       MessageBoxes& messages) {
    // This overload does not throw; when the check fails, the file is reported as missing.
    std::error_code existsError;
    if (!std::filesystem::exists(path, existsError)) {
        messages.plain(programName(), tr(MissingFileText));
        return std::nullopt;
    }
    RecordingReadError error;
    auto events = readRecordingFile(path, &error);
    // Other read failures show nothing, and the nullopt ends the command.
    if (!events && error.kind == RecordingReadError::Kind::TooLarge)
        messages.warning(programName(),
                         tr(TooLargeFileText)
                             .arg(QDir::toNativeSeparators(filenames::displayName(path)),
                                  QString::number(MaxRecordingFileBytes >> 20)));
    return events;
}

void RecordingCommands::playFile() {
    // A preset from the song list skips the open dialog and leaves the dialog folder as it was.
    std::filesystem::path path = presetPlayPath_;
    if (path.empty()) {
        const auto chosen =
            dialogs_.openFileName(tr(DialogTitleText), tr(DialogFilterText), dialogFolder());
        if (!chosen || chosen->isEmpty())
            return;
        chosenInDialog(*chosen);
        path = filenames::pathOf(*chosen);
    }
    auto events = readToPlay(path, messages_);
    if (!events)
        return;
    // A file with no events keeps the current recording, which is then played anyway.
    // replaceRecording without an accompaniment drops a song's accompaniment.
    if (!events->empty()) {
        recorder_.replaceRecording(std::move(*events));
        emit fileOpened(path);
    }
    // The file's events are already the current recording, so nothing is passed on.
    playRecording({});
}

void RecordingCommands::playRecording(Recording events, MessageSchedule accompaniment) {
    // A click of 播放文件 comes first, as the button's own click would.
    enableButtonsFor(RecordingButton::PlayFile);
    // Empty events leave the current recording and its accompaniment in place.
    if (!events.empty())
        recorder_.replaceRecording(std::move(events), std::move(accompaniment));
    // The Replay click switches the buttons from the PlayFile set to PlayingSet and starts the
    // run.
    clickButton(RecordingButton::Replay);
}

} // namespace lumeko
