#include "core/recording/AudioExportJob.h"

#include <QMetaObject>

#include <cmath>

namespace lumeko::exporting {

namespace {
constexpr double ProgressUnits = 1e6;
} // namespace

AudioExportJob::AudioExportJob(AudioRenderer& renderer, QString path, Performance performance,
                               QObject* parent)
    : QObject(parent)
    , renderer_(renderer)
    , path_(std::move(path))
    , performance_(std::move(performance)) {}

AudioExportJob::~AudioExportJob() {
    cancel();
    // The queued calls still pending die with this object.
    if (thread_.joinable())
        thread_.join();
}

void AudioExportJob::start() {
    if (running_ || thread_.joinable())
        return;
    running_ = true;
    // The thread reads only path_, performance_ and the atomics; it never touches this
    // object otherwise, and the window thread does not change them while it runs.
    thread_ = std::thread([this] { render(); });
}

void AudioExportJob::render() {
    const auto report = [this](double done) {
        progress_.store(int(std::lround(done * ProgressUnits)), std::memory_order_relaxed);
        // One delivery at a time: a fast render does not flood the window's queue.
        if (!progressQueued_.exchange(true, std::memory_order_acq_rel))
            QMetaObject::invokeMethod(this, &AudioExportJob::deliverProgress, Qt::QueuedConnection);
        return !cancelled_.load(std::memory_order_relaxed);
    };
    QString error;
    const auto result = renderer_.writeWavFile(path_, performance_, report, &error);
    QMetaObject::invokeMethod(
        this, [this, result, error] { deliverEnd(result, error); }, Qt::QueuedConnection);
}

void AudioExportJob::deliverProgress() {
    progressQueued_.store(false, std::memory_order_release);
    if (running_)
        emit progressed(progress_.load(std::memory_order_relaxed) / ProgressUnits);
}

void AudioExportJob::deliverEnd(AudioRenderer::Result result, const QString& error) {
    // The render has returned: the thread is ending, so the wait is short.
    thread_.join();
    running_ = false;
    emit finished(result, error);
}

} // namespace lumeko::exporting
