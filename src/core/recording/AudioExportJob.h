#pragma once

#include "core/recording/AudioRenderer.h"
#include "core/recording/ExportPerformance.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <thread>

namespace lumeko::exporting {

// One audio export, rendered on a thread of its own so that the window keeps running. The
// job lives on the window thread: it hands the render its input once, and the render
// reports back only through queued calls into the job (its progress, coalesced, and its
// end). Cancelling sets a flag that the render reads at its next progress report.
class AudioExportJob : public QObject {
    Q_OBJECT

public:
    // The renderer must outlive the job and render nothing else meanwhile.
    AudioExportJob(AudioRenderer& renderer, QString path, Performance performance,
                   QObject* parent = nullptr);
    // Cancels a render still running and waits for it: the render's file is gone by then.
    ~AudioExportJob() override;

    AudioExportJob(const AudioExportJob&) = delete;
    AudioExportJob& operator=(const AudioExportJob&) = delete;

    void start();
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    // From start() until finished() has been emitted.
    bool isRunning() const { return running_; }
    const QString& path() const { return path_; }

signals:
    // The share rendered, 0..1; a later report may replace earlier ones not yet delivered.
    void progressed(double done);
    void finished(AudioRenderer::Result result, const QString& error);

private:
    void render();
    void deliverProgress();
    void deliverEnd(AudioRenderer::Result result, const QString& error);

    AudioRenderer& renderer_;
    const QString path_;
    const Performance performance_;
    std::atomic<bool> cancelled_{false};
    // The latest share done, in millionths; whether a delivery of it is already queued.
    std::atomic<int> progress_{0};
    std::atomic<bool> progressQueued_{false};
    bool running_ = false;
    std::thread thread_;
};

} // namespace lumeko::exporting
