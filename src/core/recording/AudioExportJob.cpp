/*
 * Runs one export's render on a worker thread and relays it to the window thread. start launches
 * render and the poll timer. render reports progress through an atomic and stores its outcome
 * under the mutex. poll, on each timer tick, forwards new progress and, once an outcome appears,
 * joins the thread, stops the timer and emits finished.
 */
#include "core/recording/AudioExportJob.h"

#include <cmath>

namespace lumeko::exporting {

namespace {
// Progress is kept as an integer count of millionths so that it fits an atomic int: 0.25 done is
// stored as 250000 and emitted again as 0.25.
constexpr double ProgressUnits = 1e6;
} // namespace

AudioExportJob::AudioExportJob(AudioRenderer& renderer, QString path, Performance performance,
                               QObject* parent)
    : QObject(parent)
    , renderer_(renderer)
    , path_(std::move(path))
    , performance_(std::move(performance)) {
    poll_.setInterval(PollMs);
    connect(&poll_, &QTimer::timeout, this, &AudioExportJob::poll);
}

AudioExportJob::~AudioExportJob() {
    // The thread captures this, so it is cancelled and joined before any member goes away.
    cancel();
    if (thread_.joinable())
        thread_.join();
}

void AudioExportJob::start() {
    if (thread_.joinable())
        return;
    // The thread reads path_ and performance_, which nothing changes while it runs.
    thread_ = std::thread([this] { render(); });
    poll_.start();
}

void AudioExportJob::render() {
    const auto report = [this](double done) {
        progress_.store(int(std::lround(done * ProgressUnits)), std::memory_order_relaxed);
        // Returning false once cancel has set the flag makes the renderer stop.
        return !cancelled_.load(std::memory_order_relaxed);
    };
    QString error;
    const auto result = renderer_.writeWavFile(path_, performance_, report, &error);
    const std::lock_guard lock(outcomeMutex_);
    outcome_ = Outcome{result, error};
}

void AudioExportJob::poll() {
    std::optional<Outcome> outcome;
    {
        const std::lock_guard lock(outcomeMutex_);
        // Swapping takes the outcome out, so finished is emitted at most once.
        outcome.swap(outcome_);
    }
    const int progress = progress_.load(std::memory_order_relaxed);
    // Only a changed value is emitted, so a poll with no new report stays silent.
    if (progress != shownProgress_ && progress >= 0) {
        shownProgress_ = progress;
        emit progressed(progress / ProgressUnits);
    }
    if (!outcome)
        return;
    // The render has returned: the thread is ending, so the wait is short.
    thread_.join();
    poll_.stop();
    emit finished(outcome->result, outcome->error);
}

} // namespace lumeko::exporting
