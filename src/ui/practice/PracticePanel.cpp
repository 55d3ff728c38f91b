#include "ui/practice/PracticePanel.h"

#include "core/desktop/WindowTitle.h"
#include "core/keyboard/KeyMap.h"
#include "core/keyboard/NoteEngine.h"
#include "core/practice/PracticeCommands.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingCommands.h"
#include "core/recording/SongList.h"
#include "core/score/CurrentSong.h"
#include "core/score/ScoreFile.h"
#include "ui/common/MenuPlacement.h"
#include "ui/keyboard/KeyboardWidget.h"
#include "ui/recording/RecorderPanel.h"
#include "ui/recording/RecordingFrame.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QShortcut>

#include <algorithm>

namespace lumeko {

PracticePanel::PracticePanel(const PracticeParts& parts)
    : QObject(&parts.window)
    , parts_(parts)
    , commands_(std::make_unique<PracticeCommands>(
          parts.clock, parts.dialogs, parts.messages,
          songs::recordingsFolder(parts.programFolder.isEmpty()
                                      ? QCoreApplication::applicationDirPath()
                                      : parts.programFolder)))
    , practiceAction_(new QAction(tr(MenuCaptionText), &parts.fileMenu))
    , escape_(new QShortcut(QKeySequence(Qt::Key_Escape), &parts.window)) {
    insertActionsAfter(parts.fileMenu, parts.after, {practiceAction_});
    connect(practiceAction_, &QAction::triggered, commands_.get(),
            &PracticeCommands::chooseAndStart);

    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, commands_.get(), &PracticeCommands::stop);
    connect(&parts.recordingFrame, &RecordingFrame::buttonClicked, this,
            [this](RecordingButton button) {
                if (button == RecordingButton::Stop)
                    commands_->stop();
            });
    // A recording or a playback that starts ends the practice.
    RecordingCommands& recording = parts.recorder.commands();
    connect(&recording, &RecordingCommands::buttonsChanged, this, [this, &recording] {
        if (recording.isRecordingOrPlaying())
            commands_->stop();
    });

    connect(&parts.engine, &NoteEngine::keyPressed, commands_.get(), &PracticeCommands::keyPressed);
    connect(&parts.engine, &NoteEngine::keyReleased, commands_.get(),
            &PracticeCommands::keyReleased);
    connect(commands_.get(), &PracticeCommands::aboutToStart, this,
            &PracticePanel::endOtherPlaying);
    connect(commands_.get(), &PracticeCommands::changed, this, &PracticePanel::showProgress);
    // The stop command releases every key unrecorded: nothing sounds on under the summary.
    connect(commands_.get(), &PracticeCommands::aboutToShowSummary, &parts.recorder,
            &RecorderPanel::stop);
    connect(commands_.get(), &PracticeCommands::ended, this, &PracticePanel::showEnded);
    if (score::CurrentSong* song = parts.currentSong) {
        connect(commands_.get(), &PracticeCommands::fileStarted, this,
                [this, song](const QString& path) {
                    if (auto score = score::readScoreFile(path))
                        song->setSong(std::move(*score));
                    song->follow(commands_->currentStepSeconds());
                });
        connect(song, &score::CurrentSong::timeChosen, commands_.get(),
                &PracticeCommands::goToStepAt);
    }
}

PracticePanel::~PracticePanel() = default;

bool PracticePanel::start(const QString& path) {
    return commands_->start(path);
}

void PracticePanel::endOtherPlaying() {
    RecorderPanel& recorder = parts_.recorder;
    if (recorder.recorder().isRecording())
        recorder.commands().clickButton(RecordingButton::End);
    recorder.stop();
}

void PracticePanel::showProgress() {
    if (parts_.currentSong) {
        parts_.currentSong->setPractising(true);
        parts_.currentSong->follow(commands_->currentStepSeconds());
    }
    parts_.title.setPracticeProgress(commands_->progress());
    showHints();
    parts_.recorder.commands().setPractising(true);
    escape_->setEnabled(true);
}

void PracticePanel::showEnded() {
    if (parts_.currentSong) {
        parts_.currentSong->setPractising(false);
        parts_.currentSong->follow(std::nullopt);
    }
    parts_.title.endPractice();
    showHints();
    parts_.recorder.commands().setPractising(false);
    escape_->setEnabled(false);
}

void PracticePanel::showHints() {
    const std::vector<int> hints = commands_->hintKeys();
    for (int index = 0; index < keymap::KeyCount; ++index)
        parts_.keyboard.setKeyHinted(index, std::ranges::find(hints, index) != hints.end());
}

} // namespace lumeko
