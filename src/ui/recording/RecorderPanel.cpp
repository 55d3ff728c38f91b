#include "ui/recording/RecorderPanel.h"

#include "core/keyboard/NoteEngine.h"
#include "core/recording/NoteEngineKeys.h"
#include "core/recording/Player.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingCommands.h"
#include "core/recording/SongList.h"
#include "ui/recording/RecordingFrame.h"
#include "ui/recording/SongListMenu.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>

namespace lumeko {

RecorderPanel::RecorderPanel(const RecorderParts& parts)
    : QObject(&parts.window)
    , recordingFrame_(parts.recordingFrame)
    , programFolder_(parts.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                   : parts.programFolder)
    , keys_(std::make_unique<NoteEngineKeys>(parts.engine)) {
    NoteEngine& engine = parts.engine;
    recorder_ = std::make_unique<Recorder>(parts.clock);
    player_ = std::make_unique<Player>(parts.clock, parts.timer, *keys_,
                                       [this] { return commands_->isStopRequested(); });
    commands_ = std::make_unique<RecordingCommands>(*recorder_, *player_, *keys_, parts.dialogs,
                                                    parts.messages);
    songList_ = new SongListMenu(
        &parts.songListMenu, [this](const std::filesystem::path& path) { playFile(path); }, this);

    connect(&engine, &NoteEngine::keyEventRecorded, this,
            [this](KeyAction action) { recorder_->keyEventRecorded(action); });
    connect(&recordingFrame_, &RecordingFrame::buttonClicked, commands_.get(),
            &RecordingCommands::clickButton);
    connect(commands_.get(), &RecordingCommands::buttonsChanged, this, &RecorderPanel::showButtons);
    connect(&parts.repeatBox, &QCheckBox::toggled, commands_.get(), &RecordingCommands::setRepeat);
    commands_->setRepeat(parts.repeatBox.isChecked());
    showButtons();
}

RecorderPanel::~RecorderPanel() = default;

void RecorderPanel::playFile(const std::filesystem::path& path) {
    commands_->setPresetPlayPath(path);
    commands_->clickButton(RecordingButton::PlayFile);
    commands_->setPresetPlayPath(std::filesystem::path());
}

void RecorderPanel::loadSongList() {
    songList_->build(songs::recordingsFolder(programFolder_));
}

void RecorderPanel::stop() {
    commands_->clickButton(RecordingButton::Stop);
}

void RecorderPanel::showButtons() {
    for (const RecordingButton id : AllRecordingButtons) {
        if (QPushButton* button = recordingFrame_.button(id))
            button->setEnabled(commands_->isEnabled(id));
    }
}

} // namespace lumeko
