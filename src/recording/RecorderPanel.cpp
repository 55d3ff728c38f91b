/*
 * Builds the recording panel: a recorder, a player and a command object over one shared clock,
 * plus a song list menu. It connects them to the note engine, the frame's command buttons and the
 * repeat check box. Services may supply the clock, the wake-up timer and the file dialogs; the
 * panel creates and owns any that are left null. Whenever the commands signal a change, the
 * enabled state of each command is copied onto the frame's buttons.
 */
#include "recording/RecorderPanel.h"

#include "app/RecordingFrame.h"
#include "keyboard/NoteEngine.h"
#include "platform/PreciseWakeUpTimer.h"
#include "platform/QtFileDialogs.h"
#include "platform/SystemClock.h"
#include "recording/NoteEngineKeys.h"
#include "recording/Player.h"
#include "recording/Recorder.h"
#include "recording/RecordingCommands.h"
#include "recording/SongList.h"
#include "recording/SongListMenu.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>

namespace lumeko {

namespace {
// Returns the given object if there is one. Otherwise it makes a Real from args, stores it in own
// and returns it, so the reference is valid only as long as own keeps that object.
template <typename Interface, typename Real, typename... Args>
Interface& chosenOr(Interface* given, std::unique_ptr<Interface>& own, Args&&... args) {
    if (given)
        return *given;
    own = std::make_unique<Real>(std::forward<Args>(args)...);
    return *own;
}
} // namespace

RecorderPanel::RecorderPanel(NoteEngine& engine, RecordingFrame& frame1, QCheckBox& check1,
                             QMenu& liebiao, MessageBoxes& messages, QWidget* window,
                             Services services)
    : QObject(window)
    , frame1_(frame1)
    , programFolder_(services.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                      : services.programFolder)
    , keys_(std::make_unique<NoteEngineKeys>(engine)) {
    Clock& clock = chosenOr<Clock, SystemClock>(services.clock, ownClock_);
    WakeUpTimer& timer = chosenOr<WakeUpTimer, PreciseWakeUpTimer>(services.timer, ownTimer_);
    FileDialogs& dialogs =
        chosenOr<FileDialogs, QtFileDialogs>(services.dialogs, ownDialogs_, window);

    recorder_ = std::make_unique<Recorder>(clock);
    // The player asks through this callback whether a stop was requested. commands_ is set only
    // after the player is made, so the callback works only once construction has finished.
    player_ = std::make_unique<Player>(clock, timer, *keys_, [this] {
        return commands_->playStopRequest() == RecordingCommands::StopRequested;
    });
    // The commands are made last because they take the recorder, the player and the keys, which
    // must already exist.
    commands_ =
        std::make_unique<RecordingCommands>(*recorder_, *player_, *keys_, dialogs, messages);
    // When a song is picked, its path is preset for exactly one PlayFile command and then cleared,
    // so later PlayFile commands do not reuse it.
    songList_ = new SongListMenu(
        &liebiao,
        [this](const QString& path) {
            commands_->setPresetPlayPath(path);
            commands_->command1Click(RecordingCommands::PlayFile);
            commands_->setPresetPlayPath(QString());
        },
        this);

    // Each luzhiyinyue signal from the engine is passed on to the recorder with its number.
    connect(&engine, &NoteEngine::luzhiyinyue, this,
            [this](int shu) { recorder_->luzhiyinyue(shu); });
    connect(&frame1_, &RecordingFrame::command1Clicked, commands_.get(),
            &RecordingCommands::command1Click);
    connect(commands_.get(), &RecordingCommands::buttonsChanged, this, &RecorderPanel::showButtons);
    connect(&check1, &QCheckBox::toggled, commands_.get(), &RecordingCommands::setRepeat);
    // The toggled connection only carries later changes, so the box's current state is applied
    // once here. showButtons likewise sets the first enabled states before any buttonsChanged
    // arrives.
    commands_->setRepeat(check1.isChecked());
    showButtons();
}

RecorderPanel::~RecorderPanel() = default;

void RecorderPanel::loadSongList() {
    // The menu reflects the recordings folder at the time of the call; the constructor does not
    // build it.
    songList_->build(songs::recordingsFolder(programFolder_));
}

void RecorderPanel::stop() {
    // Stopping takes the same command path as a click on the Stop button.
    commands_->command1Click(RecordingCommands::Stop);
}

void RecorderPanel::showButtons() {
    // Indexes for which the frame has no button (command1 returns null) are skipped.
    for (const int index : RecordingCommands::Indexes) {
        if (QPushButton* button = frame1_.command1(index))
            button->setEnabled(commands_->isEnabled(index));
    }
}

} // namespace lumeko
