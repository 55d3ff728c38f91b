/*
 * Builds the main window and connects its parts. The window owns the sound controls, the note
 * engine, the PC keyboard, the title and the current song. Construction goes in dependency order:
 * client area, then menus, then key, sound and desktop wiring, then the recorder, export, practice
 * and song panels, each taking the menu entry or widgets made before it. The score window is
 * created on first request. Closing runs requestClose, then a delayed close, then closeEvent
 * (which always refuses), then unload, then the end timer, and finally ended once any audio render
 * has finished.
 */
#include "ui/window/MainWindow.h"

#include "core/desktop/HelpCommands.h"
#include "core/desktop/InstrumentNames.h"
#include "core/desktop/TraySweep.h"
#include "core/desktop/WindowTitle.h"
#include "core/keyboard/MidiInput.h"
#include "core/keyboard/NoteEngine.h"
#include "core/keyboard/PcKeyboard.h"
#include "core/keyboard/SoundControls.h"
#include "core/midi/MidiOutput.h"
#include "core/recording/RecordingCommands.h"
#include "core/score/CurrentSong.h"
#include "core/system/DesktopServices.h"
#include "ui/common/AppIcon.h"
#include "ui/common/ClickableLabel.h"
#include "ui/common/MenuPlacement.h"
#include "ui/common/WindowFonts.h"
#include "ui/dialogs/DeviceMenu.h"
#include "ui/dialogs/ExportCommands.h"
#include "ui/dialogs/InstrumentChooser.h"
#include "ui/dialogs/MidiInputMenu.h"
#include "ui/dialogs/TrayIcon.h"
#include "ui/keyboard/DisplayFrame.h"
#include "ui/keyboard/InputLanguageTimer.h"
#include "ui/keyboard/KeyLabelControls.h"
#include "ui/keyboard/KeyboardChart.h"
#include "ui/keyboard/KeyboardWidget.h"
#include "ui/keyboard/PcKeyInput.h"
#include "ui/keyboard/SoundPanel.h"
#include "ui/practice/PracticePanel.h"
#include "ui/recording/RecorderPanel.h"
#include "ui/recording/RecordingFrame.h"
#include "ui/score/ScoreWindow.h"
#include "ui/song/SongPanel.h"
#include "ui/window/MainMenus.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QMenuBar>

namespace lumeko {

namespace {
// Both the close delay and the end timer wait this many milliseconds.
constexpr int EndTimerMs = 100;
constexpr QSize ClientSize(745, 353);
// Where the client area's top-left corner appears on the screen.
constexpr QPoint ClientPosition(146, 140);
} // namespace

MainWindow::MainWindow(MidiOutput& synth, MessageBoxes& messages, DesktopServices& desktop,
                       QWidget* parent)
    : QMainWindow(parent)
    , synth_(synth)
    , messages_(messages)
    , desktop_(desktop)
    , soundControls_(std::make_unique<SoundControls>(synth))
    , engine_(std::make_unique<NoteEngine>(
          synth, [&controls = *soundControls_] { return controls.selection(); }))
    , pcKeyboard_(std::make_unique<PcKeyboard>(*engine_))
    , title_(std::make_unique<WindowTitle>())
    , currentSong_(std::make_unique<score::CurrentSong>()) {
    // The window only shows its title; the parts tell WindowTitle theirs.
    setWindowTitle(title_->text());
    // Every later title change from the parts reaches the window's title bar through this signal.
    connect(title_.get(), &WindowTitle::changed, this, &MainWindow::setWindowTitle);
    setWindowIcon(appIcon());
    createClientArea();
    // The menus must exist before wireKeys, wireSound, wireDesktop and the panels, which all look
    // up their actions.
    menus_ = new MainMenus(menuBar());
    connect(menus_->exitAction(), &QAction::triggered, this, &MainWindow::requestClose);
    wireKeys();
    wireSound();
    wireDesktop();
    // The recorder uses the recording frame and repeat box from createClientArea and takes its
    // song list menu from the menus.
    recorderPanel_ =
        std::make_unique<RecorderPanel>(RecorderParts{.window = *this,
                                                      .engine = *engine_,
                                                      .recordingFrame = *recordingFrame_,
                                                      .repeatBox = *repeatBox_,
                                                      .songListMenu = *menus_->songListMenu(),
                                                      .messages = messages_,
                                                      .clock = desktop_.clock,
                                                      .timer = desktop_.timer,
                                                      .dialogs = desktop_.fileDialogs,
                                                      .output = synth_,
                                                      .programFolder = QString(),
                                                      .takeFolder = desktop_.dataFolder,
                                                      .currentSong = currentSong_.get()});
    exports_ = std::make_unique<ExportCommands>(
        menus_->fileMenu(), menus_->newAction(),
        exportSources(recorderPanel_->recorder(), *soundControls_, synth_), messages_, this,
        desktop_.fileDialogs);
    // The export entries are enabled or disabled whenever the recorder's buttons change.
    connect(&recorderPanel_->commands(), &RecordingCommands::buttonsChanged, exports_.get(),
            &ExportCommands::updateEnabled);
    // The practice panel comes after the exports because its entries go after the export-audio
    // action.
    practice_ = std::make_unique<PracticePanel>(
        PracticeParts{.window = *this,
                      .title = *title_,
                      .fileMenu = *menus_->fileMenu(),
                      .after = exports_->exportAudioAction(),
                      .keyboard = *keyboard_,
                      .engine = *engine_,
                      .recorder = *recorderPanel_,
                      .recordingFrame = *recordingFrame_,
                      .messages = messages_,
                      .clock = desktop_.clock,
                      .dialogs = desktop_.fileDialogs,
                      .output = synth_,
                      .accompanimentTimer = desktop_.accompanimentTimer,
                      .programFolder = QString(),
                      .dataFolder = desktop_.dataFolder,
                      .currentSong = currentSong_.get()});
    // The song panel comes after practice because its entry goes after the history action, and it
    // starts songs through both the recorder and practice panels.
    songPanel_ = std::make_unique<SongPanel>(SongPanelParts{.window = *this,
                                                            .fileMenu = *menus_->fileMenu(),
                                                            .after = practice_->historyAction(),
                                                            .controls = *soundControls_,
                                                            .recorder = *recorderPanel_,
                                                            .practice = *practice_,
                                                            .messages = messages_,
                                                            .dialogs = desktop_.fileDialogs,
                                                            .programFolder = QString()});
    // A MIDI file chosen from the song list opens through the song panel's dialog. songPanel_ is
    // set by now.
    recorderPanel_->setSongOpener(
        [this](const std::filesystem::path& path) { songPanel_->open(path); });
    addScoreWindow();
    // The window is placed after the menus are built, because its height includes the menu bar.
    placeWindow();

    closeDelay_.setSingleShot(true);
    closeDelay_.setInterval(EndTimerMs);
    // The delayed close calls QWidget::close, which closeEvent turns into unload.
    connect(&closeDelay_, &QTimer::timeout, this, &QWidget::close);
    endTimer_.setSingleShot(true);
    endTimer_.setInterval(EndTimerMs);
    connect(&endTimer_, &QTimer::timeout, this, &MainWindow::onEndTimer);

    // load comes last, since it uses the device menus, the sound panel, the recorder and the tray
    // menu built above.
    load();
}

MainWindow::~MainWindow() {
    // The score window refers to the song and the sound controls, members that go before
    // the window's children.
    delete scoreWindow_;
}

void MainWindow::addScoreWindow() {
    // The entry belongs to the File menu and is placed after the practice history entry.
    auto* action = new QAction(tr("乐谱(&P)..."), menus_->fileMenu());
    action->setShortcut(QKeySequence(Qt::Key_F2));
    // F2 works while the score window has the focus too.
    action->setShortcutContext(Qt::ApplicationShortcut);
    insertActionsAfter(*menus_->fileMenu(), practice_->historyAction(), {action});
    connect(action, &QAction::triggered, this, &MainWindow::showScoreWindow);
}

void MainWindow::showScoreWindow() {
    // The score window is built on first request as a child of this window; later requests only
    // show or raise it.
    if (!scoreWindow_)
        scoreWindow_ =
            new ScoreWindow(*currentSong_, *soundControls_, desktop_.fileDialogs, messages_, this);
    scoreWindow_->showBeside();
}

void MainWindow::createClientArea() {
    // Every child is placed at fixed positions inside the client widget.
    auto* client = new QWidget(this);
    setCentralWidget(client);
    // The keys come first in the focus order.
    keyboard_ = new KeyboardWidget(client);

    // The etched line along the top of the client area, under the menu bar.
    auto* etchedLine = new QFrame(client);
    etchedLine->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // The line spans the full fixed client width and is 2 pixels high.
    etchedLine->setGeometry(0, 0, ClientSize.width(), 2);

    soundPanel_ = std::make_unique<SoundPanel>(
        SoundParts{.clientArea = *client, .controls = *soundControls_});
    displayFrame_ = new DisplayFrame(client);
    repeatBox_ = new QCheckBox(tr("重复录制回放"), client);
    repeatBox_->setFont(fonts::songTi());
    repeatBox_->setGeometry(fonts::wholeCaptionGeometry(*repeatBox_, {264, 64, 113, 17}));
    recordingFrame_ = new RecordingFrame(client);
    // The keys come before the sound panel's first control in Tab order.
    keyboard_->setTabOrderBefore(soundPanel_->firstControl());
}

void MainWindow::placeWindow() {
    // Fixed border: the window keeps the size of its client area and menu bar.
    const int menuHeight = menuBar()->sizeHint().height();
    // With a menu bar 20 pixels high, for example, the window is fixed at 745×373.
    setFixedSize(ClientSize.width(), ClientSize.height() + menuHeight);
    // The geometry of a window excludes its frame: this places the client area exactly.
    setGeometry(ClientPosition.x(), ClientPosition.y() - menuHeight, width(), height());
}

void MainWindow::wireKeys() {
    // Presses and releases from the drawn keys reach the engine. The engine reports key colours
    // back to the widget and key tips to the title.
    connect(keyboard_, &KeyboardWidget::keyMouseDown, engine_.get(), &NoteEngine::pressKey);
    connect(keyboard_, &KeyboardWidget::keyMouseUp, engine_.get(),
            [this](int index) { engine_->releaseKey(index); });
    connect(engine_.get(), &NoteEngine::keyColourChanged, keyboard_, &KeyboardWidget::setKeyRed);
    connect(engine_.get(), &NoteEngine::keyTipChanged, title_.get(), &WindowTitle::setKeyTip);
}

void MainWindow::wireSound() {
    connect(menus_->newAction(), &QAction::triggered, soundPanel_.get(), &SoundPanel::resetSound);
    soundPanel_->setInstrumentChooser(
        [this](const QString& current) { return InstrumentChooser::choose(current, this); });
    // The device and MIDI input menus are built here. They fill their items later, in load.
    deviceMenu_ = new DeviceMenu(*menus_->devicesMenu(), *menus_->mapperAction(), synth_, this);
    midiInput_ = std::make_unique<MidiInput>(desktop_.midiInputs, *engine_, *soundControls_, synth_,
                                             messages_);
    midiInputMenu_ = new MidiInputMenu(*menus_->devicesMenu(), *midiInput_, this);
}

void MainWindow::wireDesktop() {
    // A child of the window: it keeps the menu items, the boxes and the key captions in step.
    new KeyLabelControls(
        menus_->labelActions(),
        {displayFrame_->labelBox(LabelKind::Numbered), displayFrame_->labelBox(LabelKind::NoteName),
         displayFrame_->labelBox(LabelKind::PcKey)},
        [this](int index, const QString& caption) { keyboard_->setCaption(index, caption); }, this);
    connect(recordingFrame_->chartLink(), &ClickableLabel::clicked, this,
            [this] { KeyboardChart::showFor(this); });
    // The help commands get the program's folder in native separators, plus the configured mixer
    // program.
    help_ = std::make_unique<HelpCommands>(
        desktop_.processes, messages_,
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath()), desktop_.mixerProgram);
    connect(menus_->helpTopicsAction(), &QAction::triggered, this, [this] { help_->showReadMe(); });
    connect(menus_->aboutAction(), &QAction::triggered, this, [this] { help_->showAbout(); });
    connect(menus_->mixerAction(), &QAction::triggered, this, [this] { help_->openMixer(); });
}

void MainWindow::load() {
    title_->showVersion();
    // Key preview: the PC keyboard sees every key stroke before the focused control.
    keyInput_ = std::make_unique<PcKeyInput>(*this, *pcKeyboard_);
    deviceMenu_->addDeviceItems();
    midiInputMenu_->addInputItems();
    // Because this runs after resetSound, the glockenspiel is the last instrument applied to the
    // channel at start.
    soundPanel_->resetSound();
    applyStartInstrument();
    recorderPanel_->loadSongList();
    // The tray icon takes the tray menu as its pop-up before hideTrayMenu removes that menu from
    // the bar. The tip copies the title that showVersion has set.
    tray_ = new TrayIcon(*this, *menus_->trayMenu(), this);
    tray_->addIcon();
    tray_->setTip(windowTitle());
    menus_->hideTrayMenu();
    inputLanguageTimer_ = new InputLanguageTimer(*this, desktop_.inputLanguages, this);
}

void MainWindow::applyStartInstrument() {
    constexpr int GlockenspielProgram = 9; // 钟琴
    // instrumentNames is indexed by program number, so the name and the program always stay
    // matched.
    const InstrumentChoice glockenspiel{instrumentNames()[GlockenspielProgram],
                                        GlockenspielProgram};
    synth_.applyInstrumentChoice(soundControls_->curChannel(), glockenspiel);
    soundControls_->setInstrumentName(glockenspiel.name);
}

void MainWindow::requestClose() {
    // Repeated requests during the delay, or after unload has set closing_, do nothing.
    if (closing_)
        return;
    closing_ = true;
    // What is pending (a key release, a repaint) runs before the window goes.
    closeDelay_.start();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The window stays until the end timer ends the program.
    event->ignore();
    if (unloaded_)
        return;
    unload();
}

void MainWindow::unload() {
    unloaded_ = true;
    // The stop command: every key is released, none of the releases is recorded, and a
    // playback ends.
    recorderPanel_->stop();
    midiInput_->close();
    // An audio export stops too; the program ends once it has (see onEndTimer).
    exports_->cancelRender();
    synth_.closeMidiOut();
    inputLanguageTimer_->stop();
    tray_->removeIcon();
    sweepNotificationArea(desktop_.notificationArea);
    // This blocks any later requestClose. Stopping the delay drops a close that is still pending.
    closing_ = true;
    closeDelay_.stop();
    // After 100 ms onEndTimer decides whether the program can end yet.
    endTimer_.start();
}

void MainWindow::onEndTimer() {
    // A cancelled render still removes its unfinished file.
    if (exports_->isRendering()) {
        // SingleShotConnection removes itself after the first renderEnded, so ended is emitted
        // once the render stops.
        connect(exports_.get(), &ExportCommands::renderEnded, this, &MainWindow::ended,
                Qt::SingleShotConnection);
        return;
    }
    emit ended();
}

} // namespace lumeko
