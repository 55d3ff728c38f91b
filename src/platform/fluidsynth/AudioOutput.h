#pragma once

namespace lumeko {

// Where the built-in synthesizer's sound goes. An output may render only while something
// sounds: the synthesizer wakes it before every note, and it stops by itself once silent.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // A note is about to start: sound flows from now on. Called on the window thread, or on
    // the SoundFont's loading thread for the notes that waited for it; never blocks for long.
    virtual void wake() = 0;
    // True while the output renders.
    virtual bool isRunning() const = 0;
};

} // namespace lumeko
