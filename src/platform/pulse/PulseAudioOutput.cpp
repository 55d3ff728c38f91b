#include "platform/pulse/PulseAudioOutput.h"

#include "platform/fluidsynth/OnDemandStream.h"
#include "platform/pulse/PeriodPolicy.h"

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

using Clock = std::chrono::steady_clock;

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
// 2.9 ms at 44.1 kHz. Longer periods cost more latency on every later note than they save
// in gaps: with two periods queued, a 128-frame period already rides out most of what a
// busy machine does to the stream.
constexpr int MaxPeriodFrames = 128;
// After the server went away, the output tries to connect again this much later.
constexpr std::chrono::seconds ReconnectDelay(1);

// Two periods queued at the server, and a request for more each time one has played: the
// server adjusts its own latency to that. A single period (what FluidSynth's PulseAudio
// driver asks for) leaves the stream nothing to play while the next one travels to and
// from the server, and a busy machine hears that as crackle.
pa_buffer_attr bufferAttributes(int periodFrames) {
    const std::uint32_t period = static_cast<std::uint32_t>(periodFrames) * FrameBytes;
    pa_buffer_attr attr;
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = 2 * period;
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = period;
    attr.fragsize = static_cast<std::uint32_t>(-1);
    return attr;
}

bool isAudible(const float* samples, std::size_t count) {
    return std::any_of(samples, samples + count,
                       [](float s) { return std::fabs(s) > SilentLevel; });
}

} // namespace

// Threads: the window thread (and the SoundFont's loading thread) call wake(); everything
// else runs on PulseAudio's main loop thread, in callbacks that hold the main loop's lock.
// The main loop's lock guards every member below except `demand` (atomics, see
// OnDemandStream) and `underflows`; the waking thread takes the lock only when no stream
// runs, so a note into a running stream never waits for the audio thread.
struct PulseAudioOutput::Impl {
    fluid_synth_t* synth = nullptr;
    unsigned sampleRate = 44100;
    std::function<void()> onLost;
    OnDemandStream demand;
    PeriodPolicy period{{}};
    pa_threaded_mainloop* mainloop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    // The context in use has been ready: its failure means the server went away.
    bool contextWasReady = false;
    // A note is waiting for the context to become ready.
    bool startWhenReady = false;
    // The loss has been reported and the server not reached since.
    bool lossReported = false;
    bool connectTimedOut = false;
    pa_time_event* reconnectTimer = nullptr;
    bool realtimeAsked = false;
    // When a rendered block was last audible: an underrun after that is heard as a gap.
    Clock::time_point lastAudible{};
    std::atomic<int> underflows{0};

    ~Impl();
    bool connect(std::chrono::milliseconds timeout);
    bool newContext();
    void dropContext();
    void startStream();
    void stopStream();
    void reportLoss();
    pa_mainloop_api* api() const { return pa_threaded_mainloop_get_api(mainloop); }

    static void contextStateChanged(pa_context* context, void* self);
    static void connectTimerExpired(pa_mainloop_api*, pa_time_event*, const timeval*, void* self);
    static void reconnectTimerExpired(pa_mainloop_api*, pa_time_event*, const timeval*, void* self);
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
    if (reconnectTimer)
        api()->time_free(reconnectTimer);
    dropContext();
    pa_threaded_mainloop_unlock(mainloop);
    pa_threaded_mainloop_stop(mainloop);
    pa_threaded_mainloop_free(mainloop);
    if (underflows > 0)
        qWarning("lumeko: the audio output ran dry %d times; its period grew to %d frames",
                 underflows.load(), period.frames());
}

bool PulseAudioOutput::Impl::connect(std::chrono::milliseconds timeout) {
    mainloop = pa_threaded_mainloop_new();
    if (!mainloop || pa_threaded_mainloop_start(mainloop) < 0)
        return false;
    pa_threaded_mainloop_lock(mainloop);
    bool ready = false;
    if (newContext()) {
        // A server that accepts the connection but never answers must not hold the start.
        pa_time_event* timer = pa_context_rttime_new(
            context, pa_rtclock_now() + static_cast<pa_usec_t>(timeout.count()) * 1000,
            &connectTimerExpired, this);
        pa_context_state_t state;
        while ((state = pa_context_get_state(context)) != PA_CONTEXT_READY &&
               PA_CONTEXT_IS_GOOD(state) && !connectTimedOut)
            pa_threaded_mainloop_wait(mainloop);
        if (timer)
            api()->time_free(timer);
        ready = state == PA_CONTEXT_READY;
    }
    pa_threaded_mainloop_unlock(mainloop);
    return ready;
}

void PulseAudioOutput::Impl::connectTimerExpired(pa_mainloop_api*, pa_time_event*, const timeval*,
                                                 void* self) {
    auto* impl = static_cast<Impl*>(self);
    impl->connectTimedOut = true;
    pa_threaded_mainloop_signal(impl->mainloop, 0);
}

// Replaces the context (and its stream) by a new one that starts connecting.
bool PulseAudioOutput::Impl::newContext() {
    dropContext();
    context = pa_context_new(api(), "Lumeko");
    if (!context)
        return false;
    contextWasReady = false;
    pa_context_set_state_callback(context, &contextStateChanged, this);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
        return false;
    return true;
}

void PulseAudioOutput::Impl::dropContext() {
    stopStream();
    if (!context)
        return;
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
}

void PulseAudioOutput::Impl::contextStateChanged(pa_context* c, void* self) {
    auto* impl = static_cast<Impl*>(self);
    pa_threaded_mainloop_signal(impl->mainloop, 0);
    switch (pa_context_get_state(c)) {
    case PA_CONTEXT_READY:
        impl->contextWasReady = true;
        impl->lossReported = false;
        if (impl->startWhenReady) {
            impl->startWhenReady = false;
            impl->startStream();
        }
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        if (impl->contextWasReady) {
            // The server went away (or restarts): try again in a moment, even with no note.
            impl->contextWasReady = false;
            qWarning("lumeko: lost the connection to the sound server");
            if (!impl->reconnectTimer)
                impl->reconnectTimer =
                    impl->api()->time_new(impl->api(), nullptr, &reconnectTimerExpired, impl);
            if (impl->reconnectTimer) {
                timeval when;
                pa_timeval_add(pa_gettimeofday(&when), pa_usec_t(ReconnectDelay.count()) * 1000000);
                impl->api()->time_restart(impl->reconnectTimer, &when);
            }
        } else if (impl->startWhenReady) {
            // A note found the server gone, and it cannot be reached.
            impl->startWhenReady = false;
            impl->reportLoss();
        }
        break;
    default:
        break;
    }
}

void PulseAudioOutput::Impl::reconnectTimerExpired(pa_mainloop_api*, pa_time_event*, const timeval*,
                                                   void* self) {
    auto* impl = static_cast<Impl*>(self);
    // A note may have started a new connection meanwhile; that one is left to finish.
    if (!impl->context || !PA_CONTEXT_IS_GOOD(pa_context_get_state(impl->context)))
        impl->newContext();
}

void PulseAudioOutput::Impl::reportLoss() {
    if (lossReported)
        return;
    lossReported = true;
    qWarning("lumeko: the sound server cannot be reached; the built-in synthesizer is silent");
    if (onLost)
        onLost();
}

void PulseAudioOutput::Impl::startStream() {
    if (stream || !context || pa_context_get_state(context) != PA_CONTEXT_READY)
        return;
    const pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32NE, sampleRate, Channels};
    stream = pa_stream_new(context, "Lumeko", &sampleFormat, nullptr);
    if (!stream)
        return;
    pa_stream_set_write_callback(stream, &writeRequested, this);
    pa_stream_set_underflow_callback(stream, &underflowed, this);
    pa_stream_set_state_callback(stream, &streamStateChanged, this);
    const Clock::time_point now = Clock::now();
    period.streamStarting(now);
    const pa_buffer_attr attr = bufferAttributes(period.frames());
    if (pa_stream_connect_playback(stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr,
                                   nullptr) < 0) {
        pa_stream_unref(stream);
        stream = nullptr;
        return;
    }
    demand.started(now);
}

void PulseAudioOutput::Impl::stopStream() {
    if (!stream)
        return;
    demand.lost();
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_set_underflow_callback(stream, nullptr, nullptr);
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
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
    const bool audible = isAudible(samples, frames * Channels);
    pa_stream_write(s, data, frames * FrameBytes, nullptr, 0, PA_SEEK_RELATIVE);

    const Clock::time_point now = Clock::now();
    if (audible)
        impl->lastAudible = now;
    // The stream is not ended inside its own callback, but right after it.
    if (impl->demand.rendered(audible, now))
        pa_mainloop_api_once(impl->api(), &stopIfStillSilent, impl);
}

void PulseAudioOutput::Impl::stopIfStillSilent(pa_mainloop_api*, void* self) {
    auto* impl = static_cast<Impl*>(self);
    if (impl->demand.confirmStop(Clock::now()))
        impl->stopStream();
}

void PulseAudioOutput::Impl::streamStateChanged(pa_stream* s, void* self) {
    // A stream the server has given up is dropped, so that the next note starts a new one.
    const pa_stream_state_t state = pa_stream_get_state(s);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
        pa_mainloop_api_once(static_cast<Impl*>(self)->api(), &dropFailedStream, self);
}

void PulseAudioOutput::Impl::dropFailedStream(pa_mainloop_api*, void* self) {
    auto* impl = static_cast<Impl*>(self);
    if (impl->stream && !PA_STREAM_IS_GOOD(pa_stream_get_state(impl->stream)))
        impl->stopStream();
}

void PulseAudioOutput::Impl::underflowed(pa_stream* s, void* self) {
    auto* impl = static_cast<Impl*>(self);
    // Only a stream that runs dry while sounding is heard as a gap.
    const Clock::time_point now = Clock::now();
    if (now - impl->lastAudible >= std::chrono::milliseconds(100))
        return;
    ++impl->underflows;
    if (!impl->period.underrun(now))
        return;
    const pa_buffer_attr attr = bufferAttributes(impl->period.frames());
    if (pa_operation* op = pa_stream_set_buffer_attr(s, &attr, nullptr, nullptr))
        pa_operation_unref(op);
}

std::unique_ptr<PulseAudioOutput> PulseAudioOutput::connect(fluid_synth_t* synth, Settings settings,
                                                            Failure* failure) {
    auto impl = std::make_unique<Impl>();
    impl->synth = synth;
    impl->onLost = std::move(settings.onLost);
    impl->period = PeriodPolicy({.baseFrames = settings.periodFrames,
                                 .maxFrames = std::max(settings.periodFrames, MaxPeriodFrames)});
    double rate = 44100.0;
    fluid_settings_getnum(fluid_synth_get_settings(synth), "synth.sample-rate", &rate);
    impl->sampleRate = static_cast<unsigned>(rate);
    if (!impl->connect(settings.connectTimeout)) {
        if (failure)
            *failure = impl->connectTimedOut ? Failure::NoAnswer : Failure::NoServer;
        return nullptr;
    }
    return std::unique_ptr<PulseAudioOutput>(new PulseAudioOutput(std::move(impl)));
}

PulseAudioOutput::PulseAudioOutput(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)) {}

PulseAudioOutput::~PulseAudioOutput() = default;

void PulseAudioOutput::wake() {
    // While the stream runs, a note must not wait for the audio thread's lock.
    if (!impl_->demand.wake(Clock::now()))
        return;
    pa_threaded_mainloop_lock(impl_->mainloop);
    if (impl_->context && pa_context_get_state(impl_->context) == PA_CONTEXT_READY) {
        impl_->startStream();
    } else {
        // The server went away: connect again without waiting here; the stream starts
        // when the context is ready, or the loss is reported when it cannot be.
        impl_->startWhenReady = true;
        const pa_context_state_t state =
            impl_->context ? pa_context_get_state(impl_->context) : PA_CONTEXT_FAILED;
        if (!PA_CONTEXT_IS_GOOD(state) && !impl_->newContext()) {
            impl_->startWhenReady = false;
            impl_->reportLoss();
        }
    }
    pa_threaded_mainloop_unlock(impl_->mainloop);
}

bool PulseAudioOutput::isRunning() const {
    return impl_->demand.isRunning();
}

} // namespace lumeko
