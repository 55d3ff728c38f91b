#pragma once

#include "platform/fluidsynth/AudioOutput.h"
#include "platform/fluidsynth/OnDemandStream.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>

namespace lumeko::testing {

// Time that moves only when a test moves it; readable from any thread.
class FakeSteadyTime {
public:
    using TimePoint = OnDemandStream::TimePoint;
    TimePoint now() const { return TimePoint(OnDemandStream::Clock::duration(ticks_.load())); }
    void advance(std::chrono::nanoseconds step) {
        ticks_ += OnDemandStream::Clock::duration(step).count();
    }

private:
    std::atomic<OnDemandStream::Clock::rep> ticks_{1'000'000'000'000};
};

// What a fake output saw; outlives the output, so a test can look after the port closed.
struct FakeOutputRecord {
    std::atomic<int> wakes{0};
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
    std::atomic<int> audibleBlocks{0};
};

// An output whose audio thread is the test: renderBlock() renders what a real output's
// thread would render for one period, with the same start-on-note and stop-on-silence
// logic, on fake time.
class FakeAudioOutput final : public AudioOutput {
public:
    static constexpr int BlockFrames = 64;

    FakeAudioOutput(fluid_synth_t* synth, const FakeSteadyTime& time,
                    std::shared_ptr<FakeOutputRecord> record)
        : synth_(synth)
        , time_(time)
        , record_(std::move(record)) {}

    void wake() override {
        ++record_->wakes;
        if (!demand_.wake(time_.now()))
            return;
        // The lock stands for a real output's main loop lock.
        const std::lock_guard lock(mutex_);
        if (!streaming_) {
            streaming_ = true;
            ++record_->starts;
            demand_.started(time_.now());
        }
    }

    bool isRunning() const override { return demand_.isRunning(); }

    // One period of the output's thread: renders a block if a stream exists and ends the
    // stream when it has been silent long enough. False when no stream exists.
    bool renderBlock() {
        const std::lock_guard lock(mutex_);
        if (!streaming_)
            return false;
        std::array<float, BlockFrames * 2> samples{};
        fluid_synth_write_float(synth_, BlockFrames, samples.data(), 0, 2, samples.data(), 1, 2);
        const bool audible = std::any_of(samples.begin(), samples.end(),
                                         [](float s) { return std::fabs(s) > 1e-3f; });
        if (audible)
            ++record_->audibleBlocks;
        if (demand_.rendered(audible, time_.now()) && demand_.confirmStop(time_.now())) {
            streaming_ = false;
            ++record_->stops;
        }
        return true;
    }

private:
    fluid_synth_t* synth_;
    const FakeSteadyTime& time_;
    std::shared_ptr<FakeOutputRecord> record_;
    OnDemandStream demand_;
    std::mutex mutex_;
    bool streaming_ = false; // guarded by mutex_
};

} // namespace lumeko::testing
