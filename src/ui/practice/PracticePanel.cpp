#include "ui/practice/PracticePanel.h"

#include "core/desktop/VersionTitle.h"
#include "core/keyboard/KeyMap.h"
#include "core/keyboard/NoteEngine.h"
#include "core/practice/PracticeCommands.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingCommands.h"
#include "core/recording/SongList.h"
#include "ui/dialogs/ExportCommands.h"
#include "ui/keyboard/KeyboardWidget.h"
#include "ui/recording/RecorderPanel.h"
#include "ui/recording/RecordingFrame.h"
#include "ui/window/MainMenus.h"
#include "ui/window/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace lumeko {

PracticePanel::PracticePanel(MainWindow& window, const Clock& clock, FileDialogs& dialogs,
                             const QString& programFolder)
    : QObject(&window)
    , window_(window)
    , commands_(std::make_unique<PracticeCommands>(
          clock, dialogs, window.messages(),
          songs::recordingsFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                          : programFolder)))
    , practiceAction_(new QAction(MenuCaption, window.menus().fileMenu()))
    , escape_(new QShortcut(QKeySequence(Qt::Key_Escape), &window)) {
    // Right after the export entries.
    QMenu* fileMenu = window.menus().fileMenu();
    const auto actions = fileMenu->actions();
    const qsizetype at = actions.indexOf(window.exportCommands().exportAudioAction());
    fileMenu->insertAction(at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr,
                           practiceAction_);
    connect(practiceAction_, &QAction::triggered, commands_.get(),
            &PracticeCommands::chooseAndStart);

    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, commands_.get(), &PracticeCommands::stop);
    connect(window.recordingFrame(), &RecordingFrame::buttonClicked, this,
            [this](RecordingButton button) {
                if (button == RecordingButton::Stop)
                    commands_->stop();
            });
    // A playback or a recording shows 停 止 or 录制结束 as the only enabled button.
    RecordingCommands& recording = window.recorderPanel().commands();
    connect(&recording, &RecordingCommands::buttonsChanged, this, [this, &recording] {
        if (recording.isEnabled(RecordingButton::Stop) || recording.isEnabled(RecordingButton::End))
            commands_->stop();
        else if (commands_->isPractising())
            enableStopButton(true);
    });

    NoteEngine& engine = window.noteEngine();
    connect(&engine, &NoteEngine::keyPressed, commands_.get(), &PracticeCommands::keyPressed);
    // Connected after the window's own title handler: the progress stays in the title
    // while keys are played.
    connect(&engine, &NoteEngine::titleChanged, this, [this] {
        if (commands_->isPractising())
            window_.setWindowTitle(commands_->title());
    });

    connect(commands_.get(), &PracticeCommands::aboutToStart, this,
            &PracticePanel::endOtherPlaying);
    connect(commands_.get(), &PracticeCommands::changed, this, &PracticePanel::showProgress);
    // The stop command releases every key unrecorded: nothing sounds on under the summary.
    connect(commands_.get(), &PracticeCommands::aboutToShowSummary, &window.recorderPanel(),
            &RecorderPanel::stop);
    connect(commands_.get(), &PracticeCommands::ended, this, &PracticePanel::showEnded);
}

PracticePanel::~PracticePanel() = default;

bool PracticePanel::start(const QString& path) {
    return commands_->start(path);
}

void PracticePanel::endOtherPlaying() {
    RecorderPanel& recorder = window_.recorderPanel();
    if (recorder.recorder().isRecording())
        recorder.commands().clickButton(RecordingButton::End);
    recorder.stop();
}

void PracticePanel::showProgress() {
    window_.setWindowTitle(commands_->title());
    showHints();
    enableStopButton(true);
    escape_->setEnabled(true);
}

void PracticePanel::showEnded() {
    window_.setWindowTitle(versionTitle());
    showHints();
    enableStopButton(window_.recorderPanel().commands().isEnabled(RecordingButton::Stop));
    escape_->setEnabled(false);
}

void PracticePanel::showHints() {
    const std::vector<int> hints = commands_->hintKeys();
    for (int index = 0; index < keymap::KeyCount; ++index)
        window_.keyboard()->setKeyHinted(index, std::ranges::find(hints, index) != hints.end());
}

void PracticePanel::enableStopButton(bool enabled) {
    if (QPushButton* button = window_.recordingFrame()->button(RecordingButton::Stop))
        button->setEnabled(enabled);
}

} // namespace lumeko
