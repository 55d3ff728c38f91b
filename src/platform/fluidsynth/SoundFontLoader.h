#pragma once

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

typedef struct _fluid_synth_t fluid_synth_t;

namespace lumeko {

class AudioOutput;

// Hands one packed message to the synthesizer; a sounding note-on first wakes the output
// (none: nothing to wake).
void playOnOutput(fluid_synth_t* synth, AudioOutput* output, std::uint32_t message);

// Loads the built-in synthesizer's SoundFont on a thread of its own, so that the window does
// not wait for it: the first candidate that loads, a failing one skipped for the next. Until
// the load has ended, the messages of the open port wait here and are played in order the
// moment it is ready.
//
// One mutex orders the two threads: a message is either queued before the loader takes the
// queue (and played by it, in order) or sent after the loader has marked the load ended
// (and played by the sender). A port that closes during the load clears the queue and its
// output under the same mutex, so the loader neither plays its messages nor wakes its output.
class SoundFontLoader {
public:
    // Loads one file into the synthesizer, on the loading thread; false when it cannot.
    using LoadFile = std::function<bool(fluid_synth_t* synth, const QString& file)>;
    // Called on the loading thread when no candidate loaded, with the last one tried.
    using NoneLoaded = std::function<void(const QString& lastFile)>;

    // Starts the load at once. load: empty for FluidSynth's own loader.
    SoundFontLoader(fluid_synth_t* synth, QStringList candidates, LoadFile load,
                    NoneLoaded noneLoaded);
    // Waits for the load to end.
    ~SoundFontLoader();

    SoundFontLoader(const SoundFontLoader&) = delete;
    SoundFontLoader& operator=(const SoundFontLoader&) = delete;

    // The file that loaded, empty when none did. Waits for the load to end, so it is asked
    // off the window thread (by the audio export's render) or when waiting is meant.
    QString loadedFile() const;

    // The open port's output, woken by a waiting note when the loader plays it; nullptr
    // when the port closes, which also drops the waiting messages.
    void setOutput(AudioOutput* output);
    // Keeps the message for the end of the load and returns true, or returns false when the
    // load has ended and the sender plays it.
    bool queueUntilLoaded(std::uint32_t message);
    // Drops the messages that wait (a reset of the port).
    void dropQueued();

private:
    void load(const QStringList& candidates, const LoadFile& loadFile,
              const NoneLoaded& noneLoaded);

    fluid_synth_t* synth_;
    mutable std::mutex mutex_;
    mutable std::condition_variable ended_;
    bool loadEnded_ = false; // loaded or failed
    QString loadedFile_;
    std::vector<std::uint32_t> queued_;
    AudioOutput* output_ = nullptr;
    std::thread thread_;
};

} // namespace lumeko
