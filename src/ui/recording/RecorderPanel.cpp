#include "ui/recording/RecorderPanel.h"

#include "ui/recording/RecordingFrame.h"
#include "core/keyboard/NoteEngine.h"
#include "core/recording/NoteEngineKeys.h"
#include "core/recording/Player.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingCommands.h"
#include "core/recording/SongList.h"
#include "ui/recording/SongListMenu.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>

namespace lumeko {

RecorderPanel::RecorderPanel(NoteEngine& engine, RecordingFrame& frame1, QCheckBox& check1,
                             QMenu& liebiao, MessageBoxes& messages, QWidget* window,
                             const Services& services)
    : QObject(window)
    , frame1_(frame1)
    , programFolder_(services.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                      : services.programFolder)
    , keys_(std::make_unique<NoteEngineKeys>(engine)) {
    recorder_ = std::make_unique<Recorder>(services.clock);
    player_ = std::make_unique<Player>(services.clock, services.timer, *keys_, [this] {
        return commands_->playStopRequest() == RecordingCommands::StopRequested;
    });
    commands_ =
        std::make_unique<RecordingCommands>(*recorder_, *player_, *keys_, services.dialogs, messages);
    songList_ = new SongListMenu(
        &liebiao,
        [this](const QString& path) {
            commands_->setPresetPlayPath(path);
            commands_->command1Click(RecordingCommands::PlayFile);
            commands_->setPresetPlayPath(QString());
        },
        this);

    connect(&engine, &NoteEngine::luzhiyinyue, this,
            [this](int shu) { recorder_->luzhiyinyue(shu); });
    connect(&frame1_, &RecordingFrame::command1Clicked, commands_.get(),
            &RecordingCommands::command1Click);
    connect(commands_.get(), &RecordingCommands::buttonsChanged, this, &RecorderPanel::showButtons);
    connect(&check1, &QCheckBox::toggled, commands_.get(), &RecordingCommands::setRepeat);
    commands_->setRepeat(check1.isChecked());
    showButtons();
}

RecorderPanel::~RecorderPanel() = default;

void RecorderPanel::loadSongList() {
    songList_->build(songs::recordingsFolder(programFolder_));
}

void RecorderPanel::stop() {
    commands_->command1Click(RecordingCommands::Stop);
}

void RecorderPanel::showButtons() {
    for (const int index : RecordingCommands::Indexes) {
        if (QPushButton* button = frame1_.command1(index))
            button->setEnabled(commands_->isEnabled(index));
    }
}

} // namespace lumeko
