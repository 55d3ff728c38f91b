// The built-in synthesizer's output: started by a note, stopped after a second of silence,
// and the period policy of the PulseAudio output, on fake time.
#include "fakes/FakeAudioOutput.h"

#include "core/midi/ShortMessage.h"
#include "platform/fluidsynth/BuiltInSynth.h"
#include "platform/fluidsynth/OnDemandStream.h"
#include "platform/fluidsynth/SoundFontSearch.h"
#include "platform/pulse/PeriodPolicy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace lumeko;
using namespace lumeko::testing;
using namespace std::chrono_literals;

namespace {

const QString SmallSoundFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
constexpr auto Block = 1451us; // 64 frames at 44.1 kHz

TEST(OnDemandStream, StartsOnWakeAndStopsAfterASecondOfSilence) {
    OnDemandStream demand;
    OnDemandStream::TimePoint t{10s};
    EXPECT_TRUE(demand.wake(t)) << "no stream yet: the caller starts one";
    demand.started(t);
    EXPECT_FALSE(demand.wake(t)) << "a running stream needs nothing";

    EXPECT_FALSE(demand.rendered(true, t + 500ms));
    EXPECT_FALSE(demand.rendered(false, t + 1400ms)) << "silent only 0.9 s";
    EXPECT_TRUE(demand.rendered(false, t + 1500ms));
    EXPECT_FALSE(demand.rendered(false, t + 1501ms)) << "the stop is asked for once";
    EXPECT_TRUE(demand.confirmStop(t + 1502ms));
    EXPECT_FALSE(demand.isRunning());
    EXPECT_TRUE(demand.wake(t + 5s)) << "the next note starts a new stream";
}

TEST(OnDemandStream, AWakeBetweenTheStopDecisionAndTheStopKeepsTheStream) {
    OnDemandStream demand;
    const OnDemandStream::TimePoint t{10s};
    demand.started(t);
    ASSERT_TRUE(demand.rendered(false, t + 1s));
    EXPECT_FALSE(demand.wake(t + 1s + 1ms)) << "the stream still runs";
    EXPECT_FALSE(demand.confirmStop(t + 1s + 2ms));
    EXPECT_TRUE(demand.isRunning());
    // The woken stream ends in its turn, a second after that wake.
    EXPECT_FALSE(demand.rendered(false, t + 1900ms));
    EXPECT_TRUE(demand.rendered(false, t + 2001ms));
    EXPECT_TRUE(demand.confirmStop(t + 2002ms));
}

TEST(OnDemandStream, ALostStreamIsStartedAgainByTheNextNote) {
    OnDemandStream demand;
    const OnDemandStream::TimePoint t{10s};
    demand.started(t);
    demand.lost();
    EXPECT_FALSE(demand.isRunning());
    EXPECT_TRUE(demand.wake(t + 1ms));
}

TEST(PeriodPolicy, GrowsOnUnderrunsStepByStepUpToTheLimitAndShrinksAfterRecovery) {
    PeriodPolicy policy({.baseFrames = 64, .maxFrames = 256, .settle = 1000ms, .recovery = 30s});
    const PeriodPolicy::TimePoint t{100s};
    EXPECT_EQ(policy.frames(), 64);
    policy.streamStarting(t);
    EXPECT_EQ(policy.frames(), 64) << "the base period never shrinks";

    EXPECT_TRUE(policy.underrun(t));
    EXPECT_EQ(policy.frames(), 128);
    EXPECT_FALSE(policy.underrun(t + 999ms)) << "a new period gets a second to settle";
    EXPECT_EQ(policy.frames(), 128);
    EXPECT_TRUE(policy.underrun(t + 1000ms));
    EXPECT_EQ(policy.frames(), 256);
    EXPECT_FALSE(policy.underrun(t + 5s)) << "at the limit";
    EXPECT_EQ(policy.frames(), 256);
    EXPECT_EQ(policy.growths(), 2);

    policy.streamStarting(t + 30s);
    EXPECT_EQ(policy.frames(), 256) << "29 s since the last growth";
    policy.streamStarting(t + 31s);
    EXPECT_EQ(policy.frames(), 128);
    policy.streamStarting(t + 40s);
    EXPECT_EQ(policy.frames(), 128) << "each halving waits for another recovery time";
    policy.streamStarting(t + 61s);
    EXPECT_EQ(policy.frames(), 64);
}

// The built-in synthesizer on a fake output whose thread is the test.
class SynthOnFakeOutput : public ::testing::Test {
protected:
    void SetUp() override {
        synth_ = std::make_unique<BuiltInSynth>(
            SoundFontSearch(SmallSoundFont, {}),
            BuiltInSynth::Options{.openOutput = [this](fluid_synth_t* synth) {
                auto output = std::make_unique<FakeAudioOutput>(synth, time_, record_);
                output_ = output.get();
                return output;
            }});
        synth_->waitForLoad();
        port_ = synth_->open();
        ASSERT_NE(port_, nullptr);
        port_->sendShortMessage(midi::programChange(0, 9));
    }

    // Renders while the stream exists, at most `limit` of fake time; returns how long
    // the stream rendered.
    std::chrono::nanoseconds renderUntilStopped(std::chrono::nanoseconds limit) {
        std::chrono::nanoseconds rendered{};
        while (rendered < limit && output_->renderBlock()) {
            time_.advance(Block);
            rendered += Block;
        }
        return rendered;
    }

    void renderFor(std::chrono::nanoseconds span) {
        for (std::chrono::nanoseconds t{}; t < span; t += Block) {
            output_->renderBlock();
            time_.advance(Block);
        }
    }

    FakeSteadyTime time_;
    std::shared_ptr<FakeOutputRecord> record_ = std::make_shared<FakeOutputRecord>();
    FakeAudioOutput* output_ = nullptr;
    std::unique_ptr<BuiltInSynth> synth_;
    std::unique_ptr<MidiOutPort> port_;
};

TEST_F(SynthOnFakeOutput, IdleUntilANoteThenStopsAfterItsSilenceAndStartsAgain) {
    EXPECT_FALSE(output_->isRunning()) << "nothing renders before the first note";
    port_->sendShortMessage(midi::controlChange(0, 7, 100));
    port_->sendShortMessage(midi::pack(midi::NoteOn, 60, 0));
    EXPECT_EQ(record_->starts, 0) << "only a sounding note wakes the output";

    port_->sendShortMessage(midi::noteOn(0, 60));
    EXPECT_TRUE(output_->isRunning());
    renderFor(200ms);
    EXPECT_GT(record_->audibleBlocks, 0);
    port_->sendShortMessage(midi::noteOff(0, 60));
    // The glockenspiel fades below -60 dBFS within seconds; a second after that, it stops.
    const auto rendered = renderUntilStopped(30s);
    EXPECT_FALSE(output_->isRunning());
    EXPECT_GE(rendered, 1s);
    EXPECT_LT(rendered, 15s);
    EXPECT_EQ(record_->stops, 1);
    EXPECT_FALSE(output_->renderBlock()) << "a stopped output renders nothing";

    const int audibleBefore = record_->audibleBlocks;
    port_->sendShortMessage(midi::noteOn(0, 64));
    EXPECT_EQ(record_->starts, 2);
    renderFor(100ms);
    EXPECT_GT(record_->audibleBlocks, audibleBefore) << "the second note sounds";
}

TEST_F(SynthOnFakeOutput, ANoteWhileSoundingKeepsTheStreamAndTheSilenceCountsFromItsEnd) {
    port_->sendShortMessage(midi::noteOn(0, 60));
    renderFor(100ms);
    port_->sendShortMessage(midi::noteOff(0, 60));
    renderFor(300ms);
    port_->sendShortMessage(midi::noteOn(0, 67));
    renderFor(300ms);
    port_->sendShortMessage(midi::noteOff(0, 67));
    EXPECT_EQ(record_->starts, 1);
    EXPECT_EQ(record_->stops, 0);
    renderUntilStopped(30s);
    EXPECT_EQ(record_->stops, 1);
}

// The window thread wakes the output while its own thread renders and stops it: every note
// must be heard, whichever way the two threads interleave. (Meant for the ThreadSanitizer
// build as well.)
TEST_F(SynthOnFakeOutput, NotesRacingTheStopOnAnotherThreadAreAllHeard) {
    // The output's thread, rendering whenever a stream exists; joined however the test ends.
    struct AudioThread {
        explicit AudioThread(FakeAudioOutput& output)
            : thread([this, &output] {
                while (!done) {
                    if (!output.renderBlock())
                        std::this_thread::yield();
                }
            }) {}
        ~AudioThread() {
            done = true;
            thread.join();
        }
        std::atomic<bool> done{false};
        std::thread thread;
    } audio(*output_);

    const auto waitFor = [](const auto& condition, const auto& whileWaiting) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            whileWaiting();
        return condition();
    };
    for (int note = 0; note < 40; ++note) {
        const int audibleBefore = record_->audibleBlocks;
        port_->sendShortMessage(midi::noteOn(0, 60 + note % 12));
        ASSERT_TRUE(waitFor([&] { return record_->audibleBlocks > audibleBefore; },
                            [] { std::this_thread::yield(); }))
            << "note " << note << " was not heard";
        port_->sendShortMessage(midi::noteOff(0, 60 + note % 12));
        port_->reset();
        // Enough silence for the output to stop, sometimes just as the next note comes.
        time_.advance(note % 2 ? 2s : 999ms);
        if (note % 4 == 1) {
            // Now and then the stop is waited for (while the effects' tails die away), so
            // that the next note starts a new stream.
            ASSERT_TRUE(waitFor([&] { return !output_->isRunning(); },
                                [&] {
                                    time_.advance(10ms);
                                    std::this_thread::sleep_for(100us);
                                }))
                << "the silence did not stop the output";
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(note * 37 % 400));
        }
    }
    EXPECT_GE(record_->stops, 10);
}

} // namespace
