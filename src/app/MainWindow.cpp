/*
 * Builds the main window and runs its close sequence: closeEvent always refuses the close and, the
 * first time only, unload closes the MIDI output and starts the 100 ms single-shot end timer,
 * whose timeout emits ended when closeFlag_ is Closing; main connects ended to QApplication::exit.
 */
#include "app/MainWindow.h"

#include "app/VersionTitle.h"
#include "midi/ModSynth.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>

namespace lumeko {

namespace {
const QString Closing = QStringLiteral("关闭");
constexpr int EndTimerMs = 100;
} // namespace

MainWindow::MainWindow(ModSynth& synth, MessageBoxes& messages, QWidget* parent)
    : QMainWindow(parent)
    , synth_(synth)
    , messages_(messages)
{
    setWindowTitle(QStringLiteral("Lumeko "));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    instrumentLabel_ = new QLabel(central);
    instrumentLabel_->setGeometry(268, 36, 222, 21);
    instrumentLabel_->setAlignment(Qt::AlignCenter);

    auto* fileMenu = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    fileMenu->addAction(QStringLiteral("新建(&N)"), this, &MainWindow::newPresets);
    fileMenu->addSeparator();
    fileMenu->addAction(QStringLiteral("退出(&E)"), this, &MainWindow::requestClose);

    endTimer_.setSingleShot(true);
    endTimer_.setInterval(EndTimerMs);
    connect(&endTimer_, &QTimer::timeout, this, &MainWindow::onEndTimer);

    // The menu bar's height is added so that the area below it stays 745 by 353.
    setFixedSize(745, 353 + menuBar()->sizeHint().height());
    move(146, 140);
    // load replaces the provisional title and resets the synthesizer's channels before the start
    // instrument is applied.
    load();
}

MainWindow::~MainWindow() = default;

void MainWindow::load()
{
    setWindowTitle(versionTitle());
    newPresets();
    applyStartInstrument();
}

void MainWindow::newPresets()
{
    synth_.resetChannels();
    instrumentLabel_->setText(synth_.channel(0).instrumentName);
}

void MainWindow::applyStartInstrument()
{
    synth_.setCurInstrument(QStringLiteral("钟琴"), 9);
    synth_.applyInstrumentChoice(0);
    instrumentLabel_->setText(synth_.curInstrumentName());
}

void MainWindow::requestClose()
{
    closeFlag_ = Closing;
    // Let what is pending (a key release, a repaint) run before the window goes.
    QElapsedTimer waited;
    waited.start();
    // Waits a little over EndTimerMs, handling events in slices of at most 10 ms each.
    while (waited.elapsed() <= EndTimerMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window stays until the end timer ends the program.
    event->ignore();
    // Later close requests return here, so the MIDI output is closed and the end timer started
    // only once.
    if (unloaded_)
        return;
    unload();
}

void MainWindow::unload()
{
    unloaded_ = true;
    synth_.closeMidiOut();
    closeFlag_ = Closing;
    endTimer_.start();
}

void MainWindow::onEndTimer()
{
    if (closeFlag_ != Closing)
        return;
    emit ended();
}

} // namespace lumeko
