/*
 * Builds the recording side: a Recorder, a Player and RecordingCommands sharing one NoteEngineKeys
 * and a set of accompaniment voices. It connects the frame's buttons, the repeat box and the song
 * list menu to the commands, and mirrors the commands' enabled states onto the buttons. With a
 * take folder, it saves each growing take and offers to restore a left-over one once the window
 * shows. With a score window, it keeps the shown song matched to what is opened, recorded or
 * played; the song built for a recording is cached together with the recording it came from.
 */
#include "ui/recording/RecorderPanel.h"

#include "core/desktop/VersionTitle.h"
#include "core/keyboard/NoteEngine.h"
#include "core/midi/AccompanimentVoices.h"
#include "core/recording/FileNames.h"
#include "core/recording/NoteEngineKeys.h"
#include "core/recording/Player.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingCommands.h"
#include "core/recording/SongList.h"
#include "core/recording/TakeRecovery.h"
#include "core/score/CurrentSong.h"
#include "core/score/ScoreFile.h"
#include "core/system/MessageBoxes.h"
#include "ui/recording/RecordingFrame.h"
#include "ui/recording/SongListMenu.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace lumeko {

RecorderPanel::RecorderPanel(const RecorderParts& parts)
    : QObject(&parts.window)
    , recordingFrame_(parts.recordingFrame)
    , messages_(parts.messages)
    , programFolder_(parts.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                   : parts.programFolder)
    , keys_(std::make_unique<NoteEngineKeys>(parts.engine)) {
    NoteEngine& engine = parts.engine;
    recorder_ = std::make_unique<Recorder>(parts.clock);
    voices_ = std::make_unique<AccompanimentVoices>(parts.output);
    // commands_ is assigned below; the callback reads it only when the player invokes it.
    player_ = std::make_unique<Player>(parts.clock, parts.timer, *keys_,
                                       [this] { return commands_->isStopRequested(); });
    player_->setAccompanimentVoices(voices_.get());
    commands_ = std::make_unique<RecordingCommands>(*recorder_, *player_, *keys_, parts.dialogs,
                                                    parts.messages);
    commands_->setSongsFolder(songs::recordingsFolder(programFolder_));
    // A chosen MIDI file goes to openSong_ when one is set; every other file, or any file when it
    // is not set, is played.
    songList_ = new SongListMenu(
        &parts.songListMenu,
        [this](const std::filesystem::path& path) {
            if (openSong_ && filenames::isMidiFileName(path))
                openSong_(path);
            else
                playFile(path);
        },
        this);

    connect(&engine, &NoteEngine::keyEventRecorded, this,
            [this](KeyAction action) { recorder_->keyEventRecorded(action); });
    connect(&recordingFrame_, &RecordingFrame::buttonClicked, commands_.get(),
            &RecordingCommands::clickButton);
    connect(commands_.get(), &RecordingCommands::buttonsChanged, this, &RecorderPanel::showButtons);
    connect(&parts.repeatBox, &QCheckBox::toggled, commands_.get(), &RecordingCommands::setRepeat);
    // toggled only reports later changes, so the box's current state is applied here.
    commands_->setRepeat(parts.repeatBox.isChecked());
    // Sets the buttons' initial enabled states before any buttonsChanged signal.
    showButtons();
    if (!parts.takeFolder.isEmpty())
        keepTakes(parts.takeFolder);
    currentSong_ = parts.currentSong;
    if (currentSong_)
        wireScore();
}

void RecorderPanel::keepTakes(const QString& folder) {
    takeRecovery_ = std::make_unique<TakeRecovery>(folder);
    // Each growth of the take is passed on, so a take survives in the folder if the program stops
    // before saving.
    recorder_->setTakeGrew([this](const Recording& take) { takeRecovery_->takeGrew(take); });
    connect(commands_.get(), &RecordingCommands::recordingSaved, this,
            [this] { takeRecovery_->recordingSaved(recorder_->recording()); });
    // Once the window shows: the question comes over it.
    QTimer::singleShot(0, this, &RecorderPanel::offerTakeLeftOver);
}

void RecorderPanel::offerTakeLeftOver() {
    auto take = takeRecovery_->takeLeftOver();
    // A take begun before the question could come is the newer one: it replaces the old.
    if (!take || recorder_->isRecording())
        return;
    // Yes restores the take; any other answer discards it.
    if (messages_.question(programName(), tr(RestoreTakeQuestionText)) !=
        MessageBoxes::Answer::Yes) {
        takeRecovery_->discard();
        return;
    }
    // The restored take is handed to the recovery before it moves into the recorder.
    takeRecovery_->keepRestored(*take);
    recorder_->replaceRecording(std::move(*take));
    // As if just recorded: 录制回放 and 保存 take it. A playback begun while the question was
    // open (a FILE named at start) keeps its 停 止.
    if (!commands_->isEnabled(RecordingButton::Stop))
        commands_->enableButtonsFor(RecordingButton::End);
}

RecorderPanel::~RecorderPanel() = default;

void RecorderPanel::wireScore() {
    connect(commands_.get(), &RecordingCommands::fileOpened, this,
            [this](const std::filesystem::path& path) {
                // A name Qt cannot spell does not open: the song then comes from the events.
                auto song = score::readScoreFile(filenames::displayName(path));
                setRecordingSong(song ? std::move(*song)
                                      : score::songOfRecording(recorder_->recording()));
            });
    connect(commands_.get(), &RecordingCommands::recordingEnded, this,
            [this] { currentSong_->setSong(score::songOfRecording(recorder_->recording())); });
    connect(commands_.get(), &RecordingCommands::playbackStarted, this, [this] {
        // The cached song is reused only while the recording equals the one it was built from;
        // otherwise it is rebuilt.
        if (!recordingSong_ || recordingOfSong_ != recorder_->recording())
            setRecordingSong(score::songOfRecording(recorder_->recording()));
        currentSong_->setSong(*recordingSong_);
    });
    // Each press the player plays moves the score window to that press's time.
    connect(player_.get(), &Player::pressPlayed, currentSong_,
            [this](double seconds) { currentSong_->follow(seconds); });
}

void RecorderPanel::setRecordingSong(score::ScoreSong song) {
    recordingSong_ = std::make_unique<score::ScoreSong>(std::move(song));
    recordingOfSong_ = recorder_->recording();
}

void RecorderPanel::playFile(const std::filesystem::path& path) {
    commands_->setPresetPlayPath(path);
    commands_->clickButton(RecordingButton::PlayFile);
    // The preset path is cleared after the click, so it applies to this click only.
    commands_->setPresetPlayPath(std::filesystem::path());
}

void RecorderPanel::playSong(Recording events, MessageSchedule accompaniment,
                             std::optional<score::ScoreSong> score) {
    // Before the playback starts, which shows the song of the recording it plays.
    if (score) {
        // Cached with these events, so the playbackStarted handler finds the recording unchanged
        // and shows this score rather than one rebuilt from the events.
        recordingSong_ = std::make_unique<score::ScoreSong>(std::move(*score));
        recordingOfSong_ = events;
    }
    commands_->playRecording(std::move(events), std::move(accompaniment));
}

void RecorderPanel::loadSongList() {
    songList_->build(songs::recordingsFolder(programFolder_));
}

void RecorderPanel::stop() {
    commands_->clickButton(RecordingButton::Stop);
}

void RecorderPanel::showButtons() {
    for (const RecordingButton id : AllRecordingButtons) {
        // Buttons the frame does not have are skipped.
        if (QPushButton* button = recordingFrame_.button(id))
            button->setEnabled(commands_->isEnabled(id));
    }
}

} // namespace lumeko
