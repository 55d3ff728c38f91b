/*
 * Loads the built-in synthesizer's SoundFont on a thread started by the constructor, while the
 * port queues messages through queueUntilLoaded(). When the load ends, the thread marks it ended
 * under the mutex, plays the queue on the current output and wakes the loadedFile() waiters. The
 * destructor joins the thread.
 */
#include "platform/fluidsynth/SoundFontLoader.h"

#include "core/midi/ShortMessage.h"
#include "platform/fluidsynth/AudioOutput.h"
#include "platform/fluidsynth/FluidSynthShared.h"

#include <fluidsynth.h>

namespace lumeko {

void playOnOutput(fluid_synth_t* synth, AudioOutput* output, std::uint32_t message) {
    // Only a note-on with velocity above 0 wakes the output; note-offs, velocity-0 note-ons and
    // other messages are just played.
    if (output && midi::kindOf(message) == midi::NoteOn && midi::data2Of(message) > 0)
        output->wake();
    playShortMessage(synth, message);
}

SoundFontLoader::SoundFontLoader(fluid_synth_t* synth, QStringList candidates, LoadFile load,
                                 NoneLoaded noneLoaded)
    : synth_(synth) {
    // An empty LoadFile falls back to FluidSynth's sfload, with the platform's file name encoding.
    if (!load) {
        load = [](fluid_synth_t* s, const QString& file) {
            return fluid_synth_sfload(s, fluidFileName(file).constData(), 1) != FLUID_FAILED;
        };
    }
    // Started last, once every member it uses exists.
    thread_ = std::thread(
        [this, candidates = std::move(candidates), load = std::move(load),
         noneLoaded = std::move(noneLoaded)] { this->load(candidates, load, noneLoaded); });
}

SoundFontLoader::~SoundFontLoader() {
    // Destroying the loader blocks until the load ends.
    if (thread_.joinable())
        thread_.join();
}

void SoundFontLoader::load(const QStringList& candidates, const LoadFile& loadFile,
                           const NoneLoaded& noneLoaded) {
    QString loaded;
    // A file whose structure looks whole may still fail deep inside; the next one is tried.
    for (const QString& file : candidates) {
        if (loadFile(synth_, file)) {
            loaded = file;
            break;
        }
        qWarning("lumeko: cannot load the SoundFont %s", qPrintable(file));
    }
    // Called before the mutex is taken; with no candidates it gets an empty string.
    if (loaded.isEmpty() && noneLoaded)
        noneLoaded(candidates.isEmpty() ? QString() : candidates.last());
    const std::lock_guard lock(mutex_);
    loadEnded_ = true;
    loadedFile_ = loaded;
    // When nothing loaded, the waiting messages are cleared below without being played.
    if (!loaded.isEmpty()) {
        for (const std::uint32_t message : queued_)
            playOnOutput(synth_, output_, message);
    }
    queued_.clear();
    ended_.notify_all();
}

QString SoundFontLoader::loadedFile() const {
    std::unique_lock lock(mutex_);
    // Blocks until the loading thread has set loadEnded_; the predicate guards against spurious
    // wakeups.
    ended_.wait(lock, [this] { return loadEnded_; });
    return loadedFile_;
}

void SoundFontLoader::setOutput(AudioOutput* output) {
    const std::lock_guard lock(mutex_);
    output_ = output;
    if (!output)
        queued_.clear();
}

bool SoundFontLoader::queueUntilLoaded(std::uint32_t message) {
    const std::lock_guard lock(mutex_);
    if (loadEnded_)
        return false;
    queued_.push_back(message);
    return true;
}

void SoundFontLoader::dropQueued() {
    const std::lock_guard lock(mutex_);
    queued_.clear();
}

} // namespace lumeko
