#include "ui/window/MainWindow.h"

#include "ui/window/MainMenus.h"
#include "ui/recording/RecordingFrame.h"
#include "core/desktop/VersionTitle.h"
#include "ui/common/AppIcon.h"
#include "ui/dialogs/DeviceMenu.h"
#include "ui/dialogs/ExportCommands.h"
#include "ui/dialogs/InstrumentChooser.h"
#include "core/desktop/HelpCommands.h"
#include "ui/dialogs/TrayIcon.h"
#include "core/desktop/TraySweep.h"
#include "ui/common/ClickableLabel.h"
#include "ui/keyboard/DisplayFrame.h"
#include "ui/keyboard/InputLanguageTimer.h"
#include "ui/keyboard/KeyLabelControls.h"
#include "ui/keyboard/KeyboardChart.h"
#include "ui/keyboard/KeyboardWidget.h"
#include "core/keyboard/NoteEngine.h"
#include "ui/keyboard/PcKeyInput.h"
#include "core/keyboard/PcKeyboard.h"
#include "ui/keyboard/SoundPanel.h"
#include "ui/common/WindowFonts.h"
#include "core/midi/ModSynth.h"
#include "core/system/DesktopServices.h"
#include "ui/recording/RecorderPanel.h"
#include "core/recording/RecordingCommands.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>

namespace lumeko {

namespace {
const QString Closing = QStringLiteral("关闭");
constexpr int EndTimerMs = 100;
constexpr QSize ClientSize(745, 353);
// Where the client area's top-left corner appears on the screen.
constexpr QPoint ClientPosition(146, 140);
} // namespace

MainWindow::MainWindow(ModSynth& synth, MessageBoxes& messages, DesktopServices& desktop,
                       QWidget* parent)
    : QMainWindow(parent)
    , synth_(synth)
    , messages_(messages)
    , engine_(std::make_unique<NoteEngine>(synth))
    , pcKeyboard_(std::make_unique<PcKeyboard>(*engine_))
    , desktop_(desktop) {
    setWindowTitle(QStringLiteral("Lumeko "));
    setWindowIcon(appIcon());
    createClientArea();
    menus_ = new MainMenus(menuBar());
    connect(menus_->kvtTuopan1(6), &QAction::triggered, this, &MainWindow::requestClose);
    wireKeys();
    wireSound();
    wireDesktop();
    recorderPanel_ =
        new RecorderPanel(*engine_, *frame1_, *check1_, *menus_->liebiao(), messages_, this,
                          {desktop_.clock, desktop_.timer, desktop_.fileDialogs, QString()});
    exports_ = new ExportCommands(menus_->mnuFile(), menus_->mnuNew(),
                                  exportSources(recorderPanel_->recorder(), *engine_, synth_),
                                  messages_, this, desktop_.fileDialogs);
    connect(&recorderPanel_->commands(), &RecordingCommands::buttonsChanged, exports_,
            &ExportCommands::updateEnabled);
    placeWindow();

    endTimer_.setSingleShot(true);
    endTimer_.setInterval(EndTimerMs);
    connect(&endTimer_, &QTimer::timeout, this, &MainWindow::onEndTimer);

    load();
}

MainWindow::~MainWindow() {
    // The key filter goes first: closing the window deactivates it, and the filter would
    // then release held keys through the engine, which is already gone by the time the
    // widget base class closes the window.
    delete keyInput_;
}

void MainWindow::createClientArea() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    // The keys come first in the focus order.
    keyboard_ = new KeyboardWidget(client);

    // The etched line along the top of the client area, under the menu bar.
    auto* etchedLine = new QFrame(client);
    etchedLine->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    etchedLine->setGeometry(0, 0, ClientSize.width(), 2);

    soundPanel_ = new SoundPanel(client, synth_, *engine_, this);
    frame2_ = new DisplayFrame(client);
    check1_ = new QCheckBox(QStringLiteral("重复录制回放"), client);
    check1_->setGeometry(264, 64, 113, 17);
    check1_->setFont(fonts::songTi());
    frame1_ = new RecordingFrame(client);
    keyboard_->setTabOrderBefore(soundPanel_->firstControl());
}

void MainWindow::placeWindow() {
    // Fixed border: the window keeps the size of its client area and menu bar.
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(ClientSize.width(), ClientSize.height() + menuHeight);
    // The geometry of a window excludes its frame: this places the client area exactly.
    setGeometry(ClientPosition.x(), ClientPosition.y() - menuHeight, width(), height());
}

void MainWindow::wireKeys() {
    connect(keyboard_, &KeyboardWidget::keyMouseDown, engine_.get(), &NoteEngine::cmdKeyMouseDown);
    connect(keyboard_, &KeyboardWidget::keyMouseUp, engine_.get(), &NoteEngine::cmdKeyMouseUp);
    connect(engine_.get(), &NoteEngine::keyColourChanged, keyboard_, &KeyboardWidget::setKeyRed);
    connect(engine_.get(), &NoteEngine::titleChanged, this, &MainWindow::setWindowTitle);
}

void MainWindow::wireSound() {
    connect(menus_->mnuNew(), &QAction::triggered, soundPanel_, &SoundPanel::mnuNew);
    soundPanel_->setInstrumentChooser([this] { FrmSynthInsts::choose(synth_, this); });
    deviceMenu_ = new DeviceMenu(*menus_->mnuDevices(), *menus_->mnuDevsMapper(), synth_, this);
}

void MainWindow::wireDesktop() {
    keyLabels_ = new KeyLabelControls(
        menus_->tishi1(), {frame2_->check2(0), frame2_->check2(1), frame2_->check2(2)},
        [this](int index, const QString& caption) { keyboard_->setCaption(index, caption); }, this);
    connect(frame1_->chartLink(), &ClickableLabel::clicked, this,
            [this] { KeyboardChart::showFor(this); });
    help_ = std::make_unique<HelpCommands>(
        desktop_.processes, messages_,
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath()), synth_.mixerProgram());
    for (const int index : {0, 11})
        connect(menus_->bangzhu1(index), &QAction::triggered, this,
                [this, index] { help_->bangzhu1Click(index); });
    connect(menus_->mnuMixer1(), &QAction::triggered, this, [this] { help_->openMixer(); });
}

void MainWindow::load() {
    setWindowTitle(versionTitle());
    // Key preview: the PC keyboard sees every key stroke before the focused control.
    keyInput_ = new PcKeyInput(*this, *pcKeyboard_, this);
    deviceMenu_->loadMidiDevs();
    soundPanel_->mnuNew();
    applyStartInstrument();
    recorderPanel_->loadSongList();
    tray_ = new TrayIcon(*this, *menus_->kvtTuopan(), this);
    tray_->jiarutuopan();
    tray_->tuopantishi(windowTitle());
    menus_->hideTrayMenu();
    inputLanguageTimer_ = new InputLanguageTimer(*this, desktop_.inputLanguages, this);
}

void MainWindow::applyStartInstrument() {
    synth_.setCurInstrument(QStringLiteral("钟琴"), 9);
    synth_.applyInstrumentChoice(engine_->curChannel());
    soundPanel_->controls().setInstrumentName(synth_.curInstrumentName());
}

void MainWindow::requestClose() {
    closeFlag_ = Closing;
    // Let what is pending (a key release, a repaint) run before the window goes.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() <= EndTimerMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    close();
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
    synth_.closeMidiOut();
    inputLanguageTimer_->stop();
    tray_->tuichutuopan();
    sweepNotificationArea(desktop_.notificationArea);
    closeFlag_ = Closing;
    endTimer_.start();
}

void MainWindow::onEndTimer() {
    if (closeFlag_ != Closing)
        return;
    emit ended();
}

} // namespace lumeko
