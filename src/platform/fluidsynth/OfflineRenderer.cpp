/*
 * Renders a timed list of short messages offline into a WAV stream. load() builds settings and a
 * synthesizer once and keeps the first SoundFont that loads. render() checks the length, resets
 * the synthesizer and writes a header for the full frame count. It then alternates rendering up to
 * each event's frame with playing that event, and ends with the tail. writeWavFile() wraps
 * render() in a QSaveFile, so only a finished render replaces the target file.
 */
#include "platform/fluidsynth/OfflineRenderer.h"

#include "platform/fluidsynth/FluidSynthShared.h"
#include "platform/fluidsynth/WavFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QThread>

#include <fluidsynth.h>

#include <algorithm>
#include <vector>

namespace lumeko {

namespace {

// Frames rendered and written at a time.
constexpr int BlockFrames = 4096;
// Progress is reported after about this much sound.
constexpr std::int64_t ProgressFrames = wav::SampleRate / 2;

} // namespace

// Outside load(), synth is non-null exactly while a SoundFont is loaded, which is what load()
// tests to skip its work.
struct OfflineRenderer::Impl {
    FluidSettingsPtr settings;
    FluidSynthPtr synth;
};

// An empty name becomes an empty list, so load() fails with the not-found reason it starts with.
OfflineRenderer::OfflineRenderer(const QString& soundFont)
    : OfflineRenderer(soundFont.isEmpty() ? QStringList() : QStringList{soundFont}) {}

// The list is captured by value and handed out again at each load.
OfflineRenderer::OfflineRenderer(QStringList soundFonts)
    : OfflineRenderer([files = std::move(soundFonts)] { return files; }) {}

OfflineRenderer::OfflineRenderer(std::function<QStringList()> soundFonts)
    : soundFonts_(std::move(soundFonts))
    , impl_(std::make_unique<Impl>()) {}

OfflineRenderer::~OfflineRenderer() = default;

bool OfflineRenderer::load(QString* error) {
    // A loaded synthesizer is reused: later calls neither rebuild it nor ask soundFonts_ again.
    if (impl_->synth)
        return true;
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Failures are reported here; FluidSynth's own warnings go where setLibraryMessages
    // sends them.
    impl_->settings = newSoundSettings();
    fluid_settings_t* s = impl_->settings.get();
    // Rendered at the WAV file's own rate, so the frames counted by frameAt match the samples
    // written.
    fluid_settings_setnum(s, "synth.sample-rate", wav::SampleRate);
    // Voices are rendered on every core: a long chord-heavy take keeps a hundred of them
    // ringing at once.
    fluid_settings_setint(s, "synth.cpu-cores", std::clamp(QThread::idealThreadCount(), 1, 8));
    // If this yields null, files that exist and look like SoundFonts fall to the cannot-read
    // reason.
    impl_->synth.reset(new_fluid_synth(s));
    // As the built-in synthesizer does: a file that fails is skipped for the next one; the
    // reason given is the last file's.
    QString reason =
        QCoreApplication::translate("OfflineRenderer", "找不到音色库（SoundFont）文件。");
    // soundFonts_ is called here, so a callable's list is taken at the first load, and again after
    // each failure.
    for (const QString& soundFont : soundFonts_()) {
        const QByteArray path = fluidFileName(soundFont);
        if (!QFile::exists(soundFont))
            reason =
                QCoreApplication::translate("OfflineRenderer", "找不到音色库（SoundFont）文件。");
        else if (!fluid_is_soundfont(path.constData()))
            reason =
                QCoreApplication::translate("OfflineRenderer", "%1 不是音色库（SoundFont）文件。")
                    .arg(soundFont);
        else if (impl_->synth &&
                 fluid_synth_sfload(impl_->synth.get(), path.constData(), 1) != FLUID_FAILED)
            return true;
        else
            reason = QCoreApplication::translate("OfflineRenderer", "无法读取音色库 %1。")
                         .arg(soundFont);
    }
    // Dropping the synthesizer lets the next call try the whole list again.
    impl_->synth.reset();
    return fail(reason);
}

// For example, tick 960 gives 960 * 735 / 16 = 44100 frames, and tick 1 gives 45, with the
// remainder truncated.
std::int64_t OfflineRenderer::frameAt(std::int64_t tick) {
    // 44100 / 960 = 735 / 16 frames per tick, exact in integers.
    return tick * 735 / 16;
}

std::int64_t OfflineRenderer::frameCount(const exporting::Performance& performance) {
    // An endTick of 960 gives 44100 + 2 * 44100 = 132300 frames.
    return frameAt(performance.endTick) + std::int64_t(TailSeconds) * wav::SampleRate;
}

std::optional<QString> OfflineRenderer::wavFileProblem(const exporting::Performance& performance) {
    // Computed in doubles, so a very large endTick cannot overflow before the comparison.
    if (double(performance.endTick) / exporting::TicksPerSecond * wav::SampleRate +
            TailSeconds * wav::SampleRate >
        double(wav::MaxFrames))
        return QCoreApplication::translate("OfflineRenderer",
                                           "录制太长（超过6小时），无法导出为WAV音频。");
    return std::nullopt;
}

namespace {
OfflineRenderer::Result failWith(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return OfflineRenderer::Result::Failed;
}
} // namespace

OfflineRenderer::Result OfflineRenderer::render(const exporting::Performance& performance,
                                                QIODevice& out, const Progress& progress,
                                                QString* error) {
    const auto fail = [error](const QString& reason) { return failWith(error, reason); };
    if (const auto problem = wavFileProblem(performance))
        return fail(*problem);
    // load() fills *error itself on failure.
    if (!load(error))
        return Result::Failed;

    fluid_synth_t* synth = impl_->synth.get();
    // Every render starts from silence and the synthesizer's initial controllers.
    fluid_synth_system_reset(synth);

    const std::int64_t total = frameCount(performance);
    // The header states the length before any sample exists, which is why total is fixed from
    // endTick and the tail.
    if (out.write(wav::header(total)) != wav::HeaderSize)
        return fail(out.errorString());

    // One block of interleaved stereo: left, right, left, right.
    std::vector<qint16> block(std::size_t(BlockFrames) * wav::Channels);
    std::int64_t done = 0;
    std::int64_t lastReport = 0;
    // Renders the sound up to frame `until`, writing it out block by block.
    auto renderUntil = [&](std::int64_t until) -> std::optional<Result> {
        while (done < until) {
            // The last block of a span is shorter: a span of 5000 frames renders 4096, then 904.
            const int frames = int(std::min<std::int64_t>(BlockFrames, until - done));
            // Left samples go to even indices and right ones to odd, with a stride of 2, so the
            // block comes out interleaved as WAV expects.
            fluid_synth_write_s16(synth, frames, block.data(), 0, 2, block.data(), 1, 2);
            const qint64 bytes = qint64(frames) * wav::BytesPerFrame;
            if (out.write(reinterpret_cast<const char*>(block.data()), bytes) != bytes)
                return fail(out.errorString());
            done += frames;
            // With reports every 22050 frames and blocks of 4096, the first report comes at 24576
            // frames, after six blocks.
            if (progress && done - lastReport >= ProgressFrames) {
                lastReport = done;
                // A progress callback that returns false cancels the render, with what was already
                // written left in out.
                if (!progress(double(done) / double(total)))
                    return Result::Cancelled;
            }
        }
        return std::nullopt;
    };

    for (const exporting::TimedMessage& timed : performance.messages) {
        // An event whose frame is at or before done renders nothing and sounds at the current
        // position.
        if (const auto stopped = renderUntil(frameAt(timed.tick)))
            return *stopped;
        playShortMessage(synth, timed.message);
    }
    if (const auto stopped = renderUntil(total))
        return *stopped;
    // Nothing may ring on into the next render.
    fluid_synth_all_sounds_off(synth, -1);
    // A last report at 1.0, which may still cancel.
    if (progress && !progress(1.0))
        return Result::Cancelled;
    return Result::Written;
}

OfflineRenderer::Result OfflineRenderer::writeWavFile(const QString& path,
                                                      const exporting::Performance& performance,
                                                      const Progress& progress, QString* error) {
    const auto fail = [error](const QString& reason) { return failWith(error, reason); };
    if (const auto problem = wavFileProblem(performance))
        return fail(*problem);
    // The SoundFont is read before the file is created, so a missing one leaves no trace.
    if (!load(error))
        return Result::Failed;
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed or
    // cancelled render leaves any existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // render() checks the length and the load again; both are cheap now that the synthesizer is
    // cached.
    const Result result = render(performance, file, progress, error);
    if (result != Result::Written) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return fail(file.errorString());
    return Result::Written;
}

} // namespace lumeko
