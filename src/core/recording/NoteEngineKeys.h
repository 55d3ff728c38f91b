/*
 * Adapts the note engine to the KeyPlayer interface by forwarding each call to the engine it holds
 * by reference, which must outlive it.
 */
#pragma once

#include "core/keyboard/NoteEngine.h"
#include "core/recording/KeyPlayer.h"

namespace lumeko {

// The note engine as the recorder and the player play it.
class NoteEngineKeys final : public KeyPlayer {
public:
    explicit NoteEngineKeys(NoteEngine& engine)
        : engine_(engine) {}

    void pressKey(int index) override { engine_.pressKey(index); }
    void releaseAllKeys(ReleaseReport first) override { engine_.releaseAllKeys(first); }
    void pressNote(int note, int velocity) override { engine_.pressNote(note, velocity); }
    void releaseNote(int note) override { engine_.releaseNote(note); }
    // Keys are released first, then the input's notes, both silently, so nothing is reported and
    // nothing keeps sounding.
    void releaseEverything() override {
        engine_.releaseAllKeys(ReleaseReport::Silent);
        engine_.releaseInputNotes(ReleaseReport::Silent);
    }

private:
    NoteEngine& engine_;
};

} // namespace lumeko
