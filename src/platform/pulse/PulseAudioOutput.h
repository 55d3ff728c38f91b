#pragma once

#include <memory>

typedef struct _fluid_synth_t fluid_synth_t;

namespace lumeko {

// The built-in synthesizer's output to a PulseAudio (or PipeWire-Pulse) server. The
// connection to the server lives as long as this object; the playback stream exists only
// while the synthesizer sounds: it starts on the first note, with the period of a
// low-latency output, and ends after a few seconds of silence, so that neither the program
// nor the server spends anything while nothing plays.
class PulseAudioOutput {
public:
    // Connects to the default server; nullptr when none answers.
    static std::unique_ptr<PulseAudioOutput> connect(fluid_synth_t* synth, int periodFrames);
    ~PulseAudioOutput();

    PulseAudioOutput(const PulseAudioOutput&) = delete;
    PulseAudioOutput& operator=(const PulseAudioOutput&) = delete;

    // A note is about to start: the stream runs from now on, if it was not running already.
    void wake();
    // True while the playback stream exists.
    bool isStreaming() const;

private:
    struct Impl;
    explicit PulseAudioOutput(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace lumeko
