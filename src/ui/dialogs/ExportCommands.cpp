/*
 * Puts the MIDI and WAV export entries into the File menu and runs them. Each export asks for a
 * path through chooseFile, then turns the recording and sound from the Sources callbacks into a
 * performance. MIDI is written at once. WAV goes to an AudioExportJob whose progress drives a
 * dialog that is not modal. A non-null render_ marks a render running, and updateEnabled disables
 * both entries while it runs; onRenderFinished clears it, deletes the dialog and emits
 * renderEnded.
 */
#include "ui/dialogs/ExportCommands.h"

#include "core/desktop/VersionTitle.h"
#include "core/keyboard/NoteEngine.h"
#include "core/midi/MidiOutput.h"
#include "core/recording/AudioExportJob.h"
#include "core/recording/AudioRenderer.h"
#include "core/recording/MidiFileExport.h"
#include "core/recording/Recorder.h"
#include "core/system/FileDialogs.h"
#include "core/system/MessageBoxes.h"
#include "ui/common/MenuPlacement.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>

namespace lumeko {

namespace {

// The progress dialog appears only for renders that take longer than this.
constexpr int ProgressDelayMs = 500;
// The dialog's range: a job that reports 0.4 done sets the bar to 400.
constexpr int ProgressSteps = 1000;

} // namespace

ExportCommands::ExportCommands(QMenu* fileMenu, QAction* after, Sources sources,
                               MessageBoxes& messages, QWidget* window, FileDialogs& dialogs,
                               exporting::AudioRenderer* renderer)
    : QObject(fileMenu)
    , sources_(std::move(sources))
    , dialogs_(dialogs)
    , messages_(messages)
    , renderer_(renderer)
    , window_(window)
    , exportMidi_(new QAction(tr("导出MIDI文件(&M)..."), fileMenu))
    , exportWav_(new QAction(tr("导出音频(&W)..."), fileMenu)) {
    insertActionsAfter(*fileMenu, after, {exportMidi_, exportWav_});

    connect(exportMidi_, &QAction::triggered, this, &ExportCommands::exportMidi);
    connect(exportWav_, &QAction::triggered, this, &ExportCommands::exportWav);
    // The recording changes without telling these commands, so the entries are checked again each
    // time the menu opens.
    connect(fileMenu, &QMenu::aboutToShow, this, &ExportCommands::updateEnabled);
    updateEnabled();
}

ExportCommands::~ExportCommands() {
    // The window may already have deleted the dialog; the QPointer is then null and the delete
    // does nothing.
    delete progress_.data();
}

bool ExportCommands::isRendering() const {
    return render_ != nullptr;
}

void ExportCommands::cancelRender() {
    if (render_)
        render_->cancel();
}

void ExportCommands::updateEnabled() {
    // One render at a time: the renderer has one synthesizer.
    const bool hasEvents = !sources_.recording().empty() && !isRendering();
    exportMidi_->setEnabled(hasEvents);
    exportWav_->setEnabled(hasEvents);
}

QString ExportCommands::chooseFile(const QString& title, const QString& filter,
                                   const QString& suffix) {
    const auto chosen = dialogs_.saveFileName(title, filter);
    // A cancelled dialog and an empty name both give the empty path that callers treat as cancel.
    if (!chosen || chosen->isEmpty())
        return {};
    QString path = *chosen;
    // Compared case-insensitively, so "song.MID" is kept as typed.
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    // The dialog asked about overwriting the name as typed, not with the extension added.
    path += u'.' + suffix;
    // "song" becomes "song.mid"; if that file exists, any answer but Yes cancels.
    if (QFileInfo::exists(path) &&
        messages_.question(programName(),
                           tr("%1 已存在。\n要替换它吗？").arg(QDir::toNativeSeparators(path))) !=
            MessageBoxes::Answer::Yes)
        return {};
    return path;
}

void ExportCommands::showFailure(const QString& path, const QString& reason) {
    messages_.critical(programName(),
                       tr("导出失败：%1\n\n%2").arg(QDir::toNativeSeparators(path), reason));
}

void ExportCommands::exportMidi() {
    if (sources_.recording().empty())
        return;
    const QString path =
        chooseFile(tr("导出MIDI文件"), tr("MIDI文件(*.mid)"), QStringLiteral("mid"));
    if (path.isEmpty())
        return;
    // The sound is taken only after the path is confirmed, so the settings in effect then are the
    // ones used.
    const auto performance = exporting::performRecording(sources_.recording(), sources_.sound());
    QString error;
    if (!exporting::writeMidiFile(path, performance, &error))
        showFailure(path, error);
}

void ExportCommands::exportWav() {
    // Checked again since the method can be called without the menu.
    if (sources_.recording().empty() || isRendering())
        return;
    const QString path = chooseFile(tr("导出音频"), tr("WAV音频(*.wav)"), QStringLiteral("wav"));
    if (path.isEmpty())
        return;
    if (!renderer_) {
        showFailure(path, tr("没有可用的合成器。"));
        return;
    }
    auto performance = exporting::performRecording(sources_.recording(), sources_.sound());

    // render_ is set before updateEnabled below, so both entries turn off for the render.
    render_ = std::make_unique<exporting::AudioExportJob>(*renderer_, path, std::move(performance));
    // Not modal: a modal progress dialog runs the window's events inside setValue, and the
    // render needs nothing of the window.
    progress_ = new QProgressDialog(tr("正在导出音频……"), tr("取消"), 0, ProgressSteps, window_);
    progress_->setWindowTitle(tr("导出音频"));
    progress_->setMinimumDuration(ProgressDelayMs);
    // The dialog neither resets nor closes on reaching its maximum; onRenderFinished deletes it.
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setValue(0);
    connect(progress_.data(), &QProgressDialog::canceled, render_.get(),
            &exporting::AudioExportJob::cancel);
    connect(render_.get(), &exporting::AudioExportJob::progressed, progress_.data(),
            [this](double done) { progress_->setValue(int(done * ProgressSteps)); });
    connect(render_.get(), &exporting::AudioExportJob::finished, this,
            &ExportCommands::onRenderFinished);
    updateEnabled();
    // Started only after every connection, so no progress or finish signal is missed.
    render_->start();
}

void ExportCommands::onRenderFinished(exporting::AudioRenderer::Result result,
                                      const QString& error) {
    // The path is copied before the job is handed over below.
    const QString path = render_->path();
    // The job is inside its own signal: it goes once that has returned.
    render_.release()->deleteLater();
    // Null if the window has already deleted the dialog, in which case nothing is deleted.
    delete progress_.data();
    updateEnabled();
    if (result == exporting::AudioRenderer::Result::Failed)
        showFailure(path, error);
    // Emitted after success, cancel and failure alike.
    emit renderEnded();
}

ExportCommands::Sources exportSources(const Recorder& recorder, const NoteEngine& engine,
                                      const MidiOutput& synth) {
    // Both callbacks hold references, so the recorder, engine and synth must outlive the Sources.
    return {[&recorder]() -> const Recording& { return recorder.recording(); },
            [&engine, &synth] {
                exporting::SoundSnapshot sound;
                sound.chordType = engine.chordType();
                sound.octaveOffset = engine.octaveOffset();
                sound.channel = engine.curChannel();
                // The preset is that of the engine's current channel, looked up in the synth's
                // channel list.
                sound.preset = synth.channels().at(std::size_t(sound.channel));
                return sound;
            }};
}

} // namespace lumeko
