#include "ui/practice/PracticePanel.h"

#include "core/desktop/VersionTitle.h"
#include "core/keyboard/KeyMap.h"
#include "core/keyboard/NoteEngine.h"
#include "core/practice/PracticeCommands.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingCommands.h"
#include "core/recording/SongList.h"
#include "ui/common/MenuPlacement.h"
#include "ui/keyboard/KeyboardWidget.h"
#include "ui/recording/RecorderPanel.h"
#include "ui/recording/RecordingFrame.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace lumeko {

PracticePanel::PracticePanel(const PracticeParts& parts, const Clock& clock, FileDialogs& dialogs,
                             const QString& programFolder)
    : QObject(&parts.window)
    , parts_(parts)
    , commands_(std::make_unique<PracticeCommands>(
          clock, dialogs, parts.messages,
          songs::recordingsFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                          : programFolder)))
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
    // A playback or a recording shows 停 止 or 录制结束 as the only enabled button.
    RecordingCommands& recording = parts.recorder.commands();
    connect(&recording, &RecordingCommands::buttonsChanged, this, [this, &recording] {
        if (recording.isEnabled(RecordingButton::Stop) || recording.isEnabled(RecordingButton::End))
            commands_->stop();
        else if (commands_->isPractising())
            enableStopButton(true);
    });

    NoteEngine& engine = parts.engine;
    connect(&engine, &NoteEngine::keyPressed, commands_.get(), &PracticeCommands::keyPressed);
    connect(&engine, &NoteEngine::keyReleased, commands_.get(), &PracticeCommands::keyReleased);
    // Connected after the window's own title handler: the progress stays in the title
    // while keys are played.
    connect(&engine, &NoteEngine::titleChanged, this, [this] {
        if (commands_->isPractising())
            parts_.window.setWindowTitle(commands_->title());
    });

    connect(commands_.get(), &PracticeCommands::aboutToStart, this,
            &PracticePanel::endOtherPlaying);
    connect(commands_.get(), &PracticeCommands::changed, this, &PracticePanel::showProgress);
    // The stop command releases every key unrecorded: nothing sounds on under the summary.
    connect(commands_.get(), &PracticeCommands::aboutToShowSummary, &parts.recorder,
            &RecorderPanel::stop);
    connect(commands_.get(), &PracticeCommands::ended, this, &PracticePanel::showEnded);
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
    parts_.window.setWindowTitle(commands_->title());
    showHints();
    enableStopButton(true);
    escape_->setEnabled(true);
}

void PracticePanel::showEnded() {
    parts_.window.setWindowTitle(versionTitle());
    showHints();
    enableStopButton(parts_.recorder.commands().isEnabled(RecordingButton::Stop));
    escape_->setEnabled(false);
}

void PracticePanel::showHints() {
    const std::vector<int> hints = commands_->hintKeys();
    for (int index = 0; index < keymap::KeyCount; ++index)
        parts_.keyboard.setKeyHinted(index, std::ranges::find(hints, index) != hints.end());
}

void PracticePanel::enableStopButton(bool enabled) {
    if (QPushButton* button = parts_.recordingFrame.button(RecordingButton::Stop))
        button->setEnabled(enabled);
}

} // namespace lumeko
