#pragma once

#include "core/recording/AudioRenderer.h"
#include "core/recording/ExportPerformance.h"
#include "core/recording/Recording.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace lumeko {

class FileDialogs;
class MessageBoxes;
class MidiOutput;
class NoteEngine;
class Recorder;
namespace exporting {
class AudioExportJob;
}

// The two export entries of the File menu: the current recording saved as a Standard MIDI
// File or as WAV audio, sounding with the chord type, octave, channel and instrument in
// effect when the user confirms the save dialog. Both are enabled only while the recording
// holds events. The audio renders on a thread of its own while the window goes on; a
// progress dialog can cancel it, and the entries wait until it has ended. A failure shows
// a message, and a cancelled or failed export leaves no file behind.
class ExportCommands : public QObject {
    Q_OBJECT

public:
    struct Sources {
        std::function<const Recording&()> recording;
        std::function<exporting::SoundSnapshot()> sound;
    };

    // The entries go into fileMenu right after `after` (新建). Without a renderer the audio
    // export reports that it cannot render.
    ExportCommands(QMenu* fileMenu, QAction* after, Sources sources, MessageBoxes& messages,
                   QWidget* window, FileDialogs& dialogs,
                   exporting::AudioRenderer* renderer = nullptr);
    // Cancels a render still running and waits for it to end.
    ~ExportCommands() override;

    // The synthesizer that renders the audio; it must outlive these commands.
    void setAudioRenderer(exporting::AudioRenderer* renderer) { renderer_ = renderer; }

    QAction* exportMidiAction() const { return exportMidi_; }
    QAction* exportAudioAction() const { return exportWav_; }

    // Enables the entries exactly while the recording holds events. Runs whenever the File
    // menu opens; call it too when the recording changes.
    void updateEnabled();

    void exportMidi();
    // Starts the render and returns; renderEnded() follows when it is over.
    void exportWav();

    bool isRendering() const;
    // Asks a running render to stop; it ends soon after, leaving no file.
    void cancelRender();

signals:
    // The audio render has ended: written, cancelled or failed.
    void renderEnded();

private:
    // The file the user chose, with the filter's extension added when it was left out;
    // empty when the user cancels.
    QString chooseFile(const QString& title, const QString& filter, const QString& suffix);
    void showFailure(const QString& path, const QString& reason);
    void onRenderFinished(exporting::AudioRenderer::Result result, const QString& error);

    Sources sources_;
    FileDialogs& dialogs_;
    MessageBoxes& messages_;
    exporting::AudioRenderer* renderer_;
    QWidget* window_;
    QAction* exportMidi_;
    QAction* exportWav_;
    // A child of the window, which may delete it first.
    QPointer<QProgressDialog> progress_;
    std::unique_ptr<exporting::AudioExportJob> render_;
};

// The sources of the program: the recorder's current recording, and the note engine's chord
// type, octave and channel with that channel's preset.
ExportCommands::Sources exportSources(const Recorder& recorder, const NoteEngine& engine,
                                      const MidiOutput& synth);

} // namespace lumeko
