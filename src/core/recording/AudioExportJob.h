#pragma once

#include "core/recording/AudioRenderer.h"
#include "core/recording/ExportPerformance.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace lumeko::exporting {

// One audio export, rendered on a thread of its own so that the window keeps running. The
// job lives on the window thread and hands the render its input once. The render shares
// nothing else with it but the progress, the cancel flag and the outcome, all atomics or
// under a mutex; a timer of the window thread reads them (which also coalesces the
// progress of a fast render) and emits the signals there.
class AudioExportJob : public QObject {
    Q_OBJECT

public:
    // How often the window thread looks at the render.
    static constexpr int PollMs = 40;

    // The renderer must outlive the job and render nothing else meanwhile.
    AudioExportJob(AudioRenderer& renderer, QString path, Performance performance,
                   QObject* parent = nullptr);
    // Cancels a render still running and waits for it: the render's file is gone by then.
    ~AudioExportJob() override;

    AudioExportJob(const AudioExportJob&) = delete;
    AudioExportJob& operator=(const AudioExportJob&) = delete;

    void start();
    // The render stops at its next progress report.
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    const QString& path() const { return path_; }

signals:
    // The share rendered so far, 0..1.
    void progressed(double done);
    void finished(AudioRenderer::Result result, const QString& error);

private:
    struct Outcome {
        AudioRenderer::Result result;
        QString error;
    };

    void render();
    void poll();

    AudioRenderer& renderer_;
    const QString path_;
    const Performance performance_;
    std::atomic<bool> cancelled_{false};
    // The share done in millionths; -1 before the first report.
    std::atomic<int> progress_{-1};
    int shownProgress_ = -1;
    // Written once by the render thread as it ends.
    std::mutex outcomeMutex_;
    std::optional<Outcome> outcome_;
    QTimer poll_;
    std::thread thread_;
};

} // namespace lumeko::exporting
