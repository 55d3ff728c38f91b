#pragma once

#include "platform/fluidsynth/AudioOutput.h"

#include <chrono>
#include <functional>
#include <memory>

typedef struct _fluid_synth_t fluid_synth_t;

namespace lumeko {

// The built-in synthesizer's output to a PulseAudio (or PipeWire-Pulse) server. The
// connection to the server lives as long as this object; the playback stream exists only
// while the synthesizer sounds: a note starts it, with the period of a low-latency output,
// and it ends after a second of silence, so that neither the program nor the server spends
// anything while nothing plays. When the server goes away, the output connects again a
// second later and on the next note.
class PulseAudioOutput final : public AudioOutput {
public:
    struct Settings {
        int periodFrames = 64;
        // How long the start waits for a server that accepts the connection but does not
        // answer.
        std::chrono::milliseconds connectTimeout{2000};
        // Called once when a note finds the server gone and it cannot be reached again (on
        // the output's thread); again only after the output has been back.
        std::function<void()> onLost;
    };

    enum class Failure {
        NoServer, // none is running, or it refused the connection
        NoAnswer, // one accepted the connection but did not answer in time
    };

    // Connects to the default server; nullptr (and why, if asked) when none answers in time.
    static std::unique_ptr<PulseAudioOutput> connect(fluid_synth_t* synth, Settings settings,
                                                     Failure* failure = nullptr);
    ~PulseAudioOutput() override;

    PulseAudioOutput(const PulseAudioOutput&) = delete;
    PulseAudioOutput& operator=(const PulseAudioOutput&) = delete;

    void wake() override;
    // True while the playback stream exists.
    bool isRunning() const override;

private:
    struct Impl;
    explicit PulseAudioOutput(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace lumeko
