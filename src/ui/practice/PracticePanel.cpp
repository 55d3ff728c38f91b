/*
 * Attaches practice to the main window. It owns the practice history, the PracticeCommands object
 * and a player for accompaniment, and connects the menu actions, Esc, the Stop button and the note
 * engine's key presses to the commands. Signals from the commands drive what is shown: changed
 * leads to showProgress (score window, title, key hints, the recorder's practising flag, Esc), and
 * ended leads to showEnded, which undoes it. aboutToStart ends any recording or playback, and a
 * recording or playback that starts stops the practice. When a score window exists, it follows the
 * current step and collects the judgements.
 */
#include "ui/practice/PracticePanel.h"

#include "core/desktop/WindowTitle.h"
#include "core/keyboard/KeyMap.h"
#include "core/keyboard/NoteEngine.h"
#include "core/midi/AccompanimentVoices.h"
#include "core/practice/PracticeCommands.h"
#include "core/practice/PracticeHistory.h"
#include "core/recording/NoteEngineKeys.h"
#include "core/recording/Player.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingCommands.h"
#include "core/recording/SongList.h"
#include "core/score/CurrentSong.h"
#include "core/score/ScoreFile.h"
#include "ui/common/MenuPlacement.h"
#include "ui/keyboard/KeyboardWidget.h"
#include "ui/practice/PracticeDialog.h"
#include "ui/practice/PracticeHistoryWindow.h"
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
    , keys_(std::make_unique<NoteEngineKeys>(parts.engine))
    , voices_(std::make_unique<AccompanimentVoices>(parts.output))
    , accompaniment_(std::make_unique<Player>(parts.clock, parts.accompanimentTimer, *keys_,
                                              [] { return false; }))
    , history_(std::make_unique<PracticeHistory>(parts.dataFolder))
    , commands_(std::make_unique<PracticeCommands>(
          parts.clock, parts.dialogs, parts.messages,
          songs::recordingsFolder(parts.programFolder.isEmpty()
                                      ? QCoreApplication::applicationDirPath()
                                      : parts.programFolder)))
    , practiceAction_(new QAction(tr(MenuCaptionText), &parts.fileMenu))
    , historyAction_(new QAction(tr(HistoryCaptionText), &parts.fileMenu))
    , escape_(new QShortcut(QKeySequence(Qt::Key_Escape), &parts.window)) {
    // Both entries go into the File menu right after parts.after, in this order.
    insertActionsAfter(parts.fileMenu, parts.after, {practiceAction_, historyAction_});
    connect(practiceAction_, &QAction::triggered, commands_.get(),
            &PracticeCommands::chooseAndStart);
    connect(historyAction_, &QAction::triggered, this, [this] {
        // The history window is created on first use, parented to the main window, and reused
        // afterwards.
        if (!historyWindow_)
            historyWindow_ = new PracticeHistoryWindow(*history_, &parts_.window);
        historyWindow_->showHistory();
    });

    // The commands get the player, the history and the options dialog before any action can start
    // a practice.
    accompaniment_->setAccompanimentVoices(voices_.get());
    commands_->setAccompanimentPlayer(accompaniment_.get());
    commands_->setHistory(history_.get());
    commands_->setOptionsAsker(
        [this](const PracticeOptions& current, int stepCount, bool songKnowsItsBeat) {
            return PracticeDialog::ask(current, stepCount, songKnowsItsBeat, &parts_.window);
        });

    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, commands_.get(), &PracticeCommands::stop);
    connect(&parts.recordingFrame, &RecordingFrame::buttonClicked, this,
            [this](RecordingButton button) {
                if (button == RecordingButton::Stop)
                    commands_->stop();
            });
    // A recording or a playback that starts ends the practice.
    RecordingCommands& recording = parts.recorder.commands();
    // recording belongs to parts.recorder, which is held by reference and must outlive this panel.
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
    // Score wiring happens only when a score window was given.
    if (score::CurrentSong* song = parts.currentSong) {
        connect(commands_.get(), &PracticeCommands::fileStarted, this,
                [this, song](const QString& path) {
                    // If the file does not read as a score, the song already shown stays in place,
                    // yet it still follows the current step.
                    if (auto score = score::readScoreFile(path))
                        song->setSong(std::move(*score));
                    song->follow(commands_->currentStepSeconds());
                });
        connect(song, &score::CurrentSong::timeChosen, commands_.get(),
                &PracticeCommands::goToStepAt);
        connect(song, &score::CurrentSong::loopChosen, commands_.get(),
                &PracticeCommands::loopBetween);
        connect(commands_.get(), &PracticeCommands::runStarted, song,
                &score::CurrentSong::clearJudgements);
        connect(commands_.get(), &PracticeCommands::stepJudged, song,
                &score::CurrentSong::addJudgement);
    }
}

PracticePanel::~PracticePanel() = default;

bool PracticePanel::start(const QString& path) {
    return commands_->start(path);
}

bool PracticePanel::startSong(const Recording& events, const QString& songName,
                              MessageSchedule accompaniment, std::optional<SongBeats> beats,
                              bool askOptions, std::optional<score::ScoreSong> score) {
    // The song's key and its timed steps are both derived from the same events.
    PracticeSong song{songName, songKey(events), timedPracticeSteps(events),
                      std::move(accompaniment), beats};
    // askOptions chooses between showing the options dialog first and starting at once with the
    // current options.
    const bool started = askOptions ? commands_->askAndStart(std::move(song))
                                    : commands_->startSong(std::move(song));
    // The score is shown only if the practice started, a score was given and a score window
    // exists.
    if (started && score && parts_.currentSong) {
        parts_.currentSong->setSong(std::move(*score));
        parts_.currentSong->follow(commands_->currentStepSeconds());
    }
    return started;
}

void PracticePanel::endOtherPlaying() {
    RecorderPanel& recorder = parts_.recorder;
    // An active recording is ended through the End button before the general stop.
    if (recorder.recorder().isRecording())
        recorder.commands().clickButton(RecordingButton::End);
    recorder.stop();
}

void PracticePanel::showSpeed() {
    const int speed = commands_->options().speedPercent;
    // Example: practising at 80 shows "速度 80%"; at 100, or when not practising, the tempo text is
    // cleared.
    parts_.title.setTempo(commands_->isPractising() && speed != 100 ? tr("速度 %1%").arg(speed)
                                                                    : QString());
}

void PracticePanel::showProgress() {
    if (parts_.currentSong) {
        parts_.currentSong->setPractising(true);
        parts_.currentSong->follow(commands_->currentStepSeconds());
    }
    parts_.title.setPracticeProgress(commands_->progress());
    showSpeed();
    showHints();
    // Tells the recording side that a practice is running; showEnded clears it again.
    parts_.recorder.commands().setPractising(true);
    escape_->setEnabled(true);
}

void PracticePanel::showEnded() {
    if (parts_.currentSong) {
        parts_.currentSong->setPractising(false);
        parts_.currentSong->follow(std::nullopt);
    }
    parts_.title.endPractice();
    showSpeed();
    showHints();
    parts_.recorder.commands().setPractising(false);
    escape_->setEnabled(false);
}

void PracticePanel::showHints() {
    const std::vector<int> hints = commands_->hintKeys();
    // Every key index is set, not only the hinted ones, so hints from the previous step are
    // cleared.
    for (int index = 0; index < keymap::KeyCount; ++index)
        parts_.keyboard.setKeyHinted(index, std::ranges::find(hints, index) != hints.end());
}

} // namespace lumeko
