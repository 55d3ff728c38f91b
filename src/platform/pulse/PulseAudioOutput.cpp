#include "platform/pulse/PulseAudioOutput.h"

#include <QtGlobal>

#include <fluidsynth.h>
#include <pulse/pulseaudio.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace lumeko {

namespace {

// After this long without an audible sample, and without a note asked for, the stream ends.
constexpr std::chrono::seconds SilenceBeforeStop(1);
// The audio thread's real-time priority, FluidSynth's default for its own audio threads.
constexpr int RealtimePriority = 60;

// Asks for real-time scheduling of the calling thread; without the right, it stays as it is.
void raiseToRealtime() {
    sched_param param{};
    param.sched_priority = RealtimePriority;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

// Below this a sample counts as silence: -60 dBFS, the usual threshold of silence
// detection. Voices in a long release (a glockenspiel rings for ten seconds) stay below it
// for seconds before they end; the stream does not wait for them.
constexpr float SilentLevel = 1e-3f;
constexpr int Channels = 2;
constexpr std::size_t FrameBytes = Channels * sizeof(float);

// The longest period the output grows to when the machine cannot keep up with a shorter one:
// 11.6 ms at 44.1 kHz.
constexpr int MaxPeriodFrames = 512;
// How long a grown period must have served without growing again before it shrinks.
constexpr std::chrono::seconds PeriodRecovery(30);

// One period of target length, and the server adjusts its own latency to it: the same
// buffer FluidSynth's PulseAudio driver asks for.
pa_buffer_attr bufferAttributes(int periodFrames) {
    pa_buffer_attr attr;
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(periodFrames) * FrameBytes;
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    return attr;
}

using Clock = std::chrono::steady_clock;

std::int64_t nowTicks() {
    return Clock::now().time_since_epoch().count();
}

bool isAudible(const float* samples, std::size_t count) {
    return std::any_of(samples, samples + count,
                       [](float s) { return std::fabs(s) > SilentLevel; });
}

} // namespace

struct PulseAudioOutput::Impl {
    fluid_synth_t* synth = nullptr;
    int periodFrames = 64;
    int basePeriodFrames = 64;
    unsigned sampleRate = 44100;
    pa_threaded_mainloop* mainloop = nullptr;
    pa_context* context = nullptr;
    // The playback stream; touched only with the main loop's lock held.
    pa_stream* stream = nullptr;
    std::atomic<bool> streaming{false};
    // When the program last asked for sound, and when the synthesizer last sounded.
    std::atomic<std::int64_t> lastWake{0};
    std::int64_t lastSound = 0;
    // When a rendered buffer was last audible, and when the period last grew.
    std::int64_t lastAudible = 0;
    std::int64_t lastGrowth = 0;
    bool stopPending = false;
    bool realtimeAsked = false;
    std::atomic<int> underflows{0};

    ~Impl();
    bool connect();
    void startStream();
    void stopStream();
    bool silentLongEnough() const;

    static void contextStateChanged(pa_context* context, void* self);
    static void writeRequested(pa_stream* stream, std::size_t bytes, void* self);
    static void underflowed(pa_stream* stream, void* self);
    static void streamStateChanged(pa_stream* stream, void* self);
    static void stopIfStillSilent(pa_mainloop_api* api, void* self);
    static void dropFailedStream(pa_mainloop_api* api, void* self);
};

PulseAudioOutput::Impl::~Impl() {
    if (!mainloop)
        return;
    pa_threaded_mainloop_lock(mainloop);
    stopStream();
    if (context) {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    pa_threaded_mainloop_unlock(mainloop);
    pa_threaded_mainloop_stop(mainloop);
    pa_threaded_mainloop_free(mainloop);
    if (underflows > 0)
        qWarning("lumeko: the audio output ran dry %d times; its period grew to %d frames",
                 underflows.load(), periodFrames);
}

bool PulseAudioOutput::Impl::connect() {
    mainloop = pa_threaded_mainloop_new();
    if (!mainloop)
        return false;
    context = pa_context_new(pa_threaded_mainloop_get_api(mainloop), "Lumeko");
    if (!context)
        return false;
    pa_context_set_state_callback(context, &contextStateChanged, this);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
        return false;
    pa_threaded_mainloop_lock(mainloop);
    if (pa_threaded_mainloop_start(mainloop) < 0) {
        pa_threaded_mainloop_unlock(mainloop);
        return false;
    }
    pa_context_state_t state;
    while ((state = pa_context_get_state(context)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state))
        pa_threaded_mainloop_wait(mainloop);
    pa_threaded_mainloop_unlock(mainloop);
    return state == PA_CONTEXT_READY;
}

void PulseAudioOutput::Impl::contextStateChanged(pa_context*, void* self) {
    pa_threaded_mainloop_signal(static_cast<Impl*>(self)->mainloop, 0);
}

void PulseAudioOutput::Impl::startStream() {
    if (stream)
        return;
    const pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32NE, sampleRate, Channels};
    stream = pa_stream_new(context, "Lumeko", &sampleFormat, nullptr);
    if (!stream)
        return;
    pa_stream_set_write_callback(stream, &writeRequested, this);
    pa_stream_set_underflow_callback(stream, &underflowed, this);
    pa_stream_set_state_callback(stream, &streamStateChanged, this);
    // A period that grew gets shorter again, one step per new stream, once the machine has
    // kept up with it for a while.
    if (periodFrames > basePeriodFrames &&
        Clock::duration(nowTicks() - lastGrowth) >= PeriodRecovery) {
        periodFrames /= 2;
        lastGrowth = nowTicks();
    }
    const pa_buffer_attr attr = bufferAttributes(periodFrames);
    if (pa_stream_connect_playback(stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr,
                                   nullptr) < 0) {
        pa_stream_unref(stream);
        stream = nullptr;
        return;
    }
    lastSound = nowTicks();
    streaming = true;
}

void PulseAudioOutput::Impl::stopStream() {
    if (!stream)
        return;
    streaming = false;
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_set_underflow_callback(stream, nullptr, nullptr);
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
}

bool PulseAudioOutput::Impl::silentLongEnough() const {
    const std::int64_t last = std::max(lastSound, lastWake.load());
    return Clock::duration(nowTicks() - last) >= SilenceBeforeStop;
}

void PulseAudioOutput::Impl::writeRequested(pa_stream* s, std::size_t bytes, void* self) {
    auto* impl = static_cast<Impl*>(self);
    // The stream is fed from PulseAudio's thread: it must not wait behind the rest of a
    // busy machine, or the server's small buffer runs dry.
    if (!impl->realtimeAsked) {
        impl->realtimeAsked = true;
        raiseToRealtime();
    }
    void* data = nullptr;
    if (pa_stream_begin_write(s, &data, &bytes) < 0 || !data)
        return;
    const std::size_t frames = bytes / FrameBytes;
    auto* samples = static_cast<float*>(data);
    fluid_synth_write_float(impl->synth, static_cast<int>(frames), samples, 0, Channels, samples, 1,
                            Channels);
    const bool sounding = isAudible(samples, frames * Channels);
    pa_stream_write(s, data, frames * FrameBytes, nullptr, 0, PA_SEEK_RELATIVE);

    if (sounding) {
        impl->lastSound = nowTicks();
        impl->lastAudible = impl->lastSound;
    } else if (!impl->stopPending && impl->silentLongEnough()) {
        // The stream is not ended inside its own callback, but right after it.
        impl->stopPending = true;
        pa_mainloop_api_once(pa_threaded_mainloop_get_api(impl->mainloop), &stopIfStillSilent,
                             impl);
    }
}

void PulseAudioOutput::Impl::stopIfStillSilent(pa_mainloop_api*, void* self) {
    auto* impl = static_cast<Impl*>(self);
    impl->stopPending = false;
    impl->streaming = false;
    // A note may have come in meanwhile; wake() saw the stream running then.
    if (!impl->silentLongEnough()) {
        impl->streaming = true;
        return;
    }
    impl->stopStream();
}

void PulseAudioOutput::Impl::streamStateChanged(pa_stream* s, void* self) {
    // A stream the server has given up is dropped, so that the next note starts a new one.
    const pa_stream_state_t state = pa_stream_get_state(s);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
        pa_mainloop_api_once(pa_threaded_mainloop_get_api(static_cast<Impl*>(self)->mainloop),
                             &dropFailedStream, self);
}

void PulseAudioOutput::Impl::dropFailedStream(pa_mainloop_api*, void* self) {
    auto* impl = static_cast<Impl*>(self);
    if (impl->stream && !PA_STREAM_IS_GOOD(pa_stream_get_state(impl->stream)))
        impl->stopStream();
}

void PulseAudioOutput::Impl::underflowed(pa_stream* s, void* self) {
    auto* impl = static_cast<Impl*>(self);
    // Only a stream that runs dry while sounding is heard as a gap.
    const std::int64_t now = nowTicks();
    if (Clock::duration(now - impl->lastAudible) >= std::chrono::milliseconds(100))
        return;
    ++impl->underflows;
    // A machine too busy for the period: a longer one, for this stream and the next ones,
    // trades a little latency for sound without gaps. The new period gets a second to
    // show whether it is enough.
    if (impl->periodFrames >= MaxPeriodFrames ||
        Clock::duration(now - impl->lastGrowth) < std::chrono::seconds(1))
        return;
    impl->lastGrowth = now;
    impl->periodFrames *= 2;
    const pa_buffer_attr attr = bufferAttributes(impl->periodFrames);
    if (pa_operation* op = pa_stream_set_buffer_attr(s, &attr, nullptr, nullptr))
        pa_operation_unref(op);
}

std::unique_ptr<PulseAudioOutput> PulseAudioOutput::connect(fluid_synth_t* synth,
                                                            int periodFrames) {
    auto impl = std::make_unique<Impl>();
    impl->synth = synth;
    impl->periodFrames = periodFrames;
    impl->basePeriodFrames = periodFrames;
    double rate = 44100.0;
    fluid_settings_getnum(fluid_synth_get_settings(synth), "synth.sample-rate", &rate);
    impl->sampleRate = static_cast<unsigned>(rate);
    if (!impl->connect())
        return nullptr;
    return std::unique_ptr<PulseAudioOutput>(new PulseAudioOutput(std::move(impl)));
}

PulseAudioOutput::PulseAudioOutput(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)) {}

PulseAudioOutput::~PulseAudioOutput() = default;

void PulseAudioOutput::wake() {
    impl_->lastWake = nowTicks();
    // While the stream runs, a note must not wait for the audio thread's lock. The stop
    // clears the flag before it looks at lastWake a last time, so one of the two sees the
    // other.
    if (impl_->streaming)
        return;
    pa_threaded_mainloop_lock(impl_->mainloop);
    impl_->startStream();
    pa_threaded_mainloop_unlock(impl_->mainloop);
}

bool PulseAudioOutput::isStreaming() const {
    return impl_->streaming;
}

} // namespace lumeko
