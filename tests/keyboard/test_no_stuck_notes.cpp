/*
 * Drives a NoteEngine and PcKeyboard with a seeded random player for thousands of steps, then
 * releases whatever the player still holds and checks that no note is left sounding, no key is
 * left coloured and no PC key is left held. RandomPlayer mixes mouse clicks, PC key-downs and
 * key-ups, Shift toggles and setting changes, and now and then a lost keyboard focus or the stop
 * command. It tracks what it believes is held, so letGoOfEverything can send the matching releases
 * at the end. Each colour change is checked for pairing as it arrives, so a key lit or unlit twice
 * fails mid-run.
 */
#include "core/keyboard/NoteEngine.h"
#include "core/keyboard/PcKeyboard.h"
#include "core/midi/MidiOutput.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiOutDevices.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace lumeko;
using lumeko::testing::FakeMessageBoxes;
using lumeko::testing::FakeMidiOutDevices;

namespace {

constexpr int ShiftKey = 16;
// The 26 playing keys, and keys that play nothing.
const std::vector<int> pcKeys = {81,  87,  69, 82, 84, 65, 83,  68, 70, 71, 72, 74, 75, 76,
                                 186, 222, 85, 73, 79, 80, 219, 90, 88, 67, 86, 66, 32, 49};

// A user with a mouse and a PC keyboard who presses and releases keys at random and keeps
// changing the sound settings in between; the engine must still end with nothing sounding
// once every key is up.
class RandomPlayer {
public:
    // The seed fixes the whole sequence of actions, so a failing seed reported by SCOPED_TRACE
    // replays exactly.
    RandomPlayer(unsigned seed, MidiOutput& synth, NoteEngine& engine, PcKeyboard& keyboard)
        : random_(seed)
        , synth_(synth)
        , engine_(engine)
        , keyboard_(keyboard) {}

    // pick(12) weights the actions: 2 in 12 mouse, 3 in 12 key-down, 3 in 12 key-up, 1 in 12 each
    // for Shift and a setting change. The focus loss fires in 1 of 240 steps (1/12 times 1/20) and
    // the stop command in 1 of 600 (1/12 times 1/50), so most runs hit each a handful of times.
    void step() {
        switch (pick(12)) {
        case 0:
        case 1:
            mouse();
            break;
        case 2:
        case 3:
        case 4:
            pcKeyDown();
            break;
        case 5:
        case 6:
        case 7:
            pcKeyUp();
            break;
        case 8:
            shift();
            break;
        case 9:
            changeSetting();
            break;
        case 10:
            if (pick(20) == 0)
                keyboard_.releaseHeldKeys(); // the window lost the keyboard
            break;
        default:
            if (pick(50) == 0) {
                engine_.releaseAllKeys(ReleaseReport::Silent); // the stop command
            }
            break;
        }
    }

    // held_ is not emptied when the focus loss releases the keyboard, and mouseKey_ survives the
    // stop command, so these releases may reach keys the engine or keyboard already let go of;
    // those must do nothing.
    void letGoOfEverything() {
        if (mouseKey_ >= 0)
            engine_.releaseKey(mouseKey_);
        mouseKey_ = -1;
        for (int key : held_)
            keyboard_.keyUp(key);
        held_.clear();
        if (shiftDown_)
            keyboard_.keyUp(ShiftKey);
        shiftDown_ = false;
    }

private:
    // Uniform in 0 to n - 1 inclusive, so pick(1) is always 0.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // Bit 1 is Shift; modifiers_ adds 2 or 4, the Ctrl and Alt states the PC keyboard tests use.
    int shiftState() const { return (shiftDown_ ? 1 : 0) | modifiers_; }

    // Keys 0 to 43 are the range the engine accepts. A left click toggles: it releases the held
    // key if there is one, otherwise presses a new one, so at most one mouse key is held.
    void mouse() {
        if (pick(5) == 0) {
            // A right click in between changes nothing.
            const int key = pick(44);
            engine_.pressKey(key, NoteEngine::RightButton);
            engine_.releaseKey(key, NoteEngine::RightButton);
        } else if (mouseKey_ >= 0) {
            engine_.releaseKey(mouseKey_);
            mouseKey_ = -1;
        } else {
            mouseKey_ = pick(44);
            engine_.pressKey(mouseKey_);
        }
    }

    // The set keeps one entry per code, while keyDown is sent on every repeat, as auto-repeat
    // does.
    void pcKeyDown() {
        const int key = pcKeys[static_cast<std::size_t>(pick(static_cast<int>(pcKeys.size())))];
        // A held key repeats its key-down.
        held_.insert(key);
        keyboard_.keyDown(key, shiftState());
    }

    void pcKeyUp() {
        if (held_.empty())
            return;
        auto it = held_.begin();
        // Picks a random held key, so key-ups come in a different order from the key-downs.
        std::advance(it, pick(static_cast<int>(held_.size())));
        keyboard_.keyUp(*it);
        held_.erase(it);
    }

    void shift() {
        shiftDown_ = !shiftDown_;
        if (shiftDown_)
            keyboard_.keyDown(ShiftKey, shiftState());
        else
            keyboard_.keyUp(ShiftKey);
    }

    void changeSetting() {
        switch (pick(5)) {
        case 0:
            engine_.setCurChannel(pick(16));
            break;
        case 1:
            engine_.setChordType(pick(11));
            break;
        case 2:
            // Gives offsets from -36 to 48, three octaves down to four up, the range of the octave
            // bar.
            engine_.setOctaveOffset(12 * (pick(8) - 3));
            break;
        case 3: {
            // Mutes or unmutes the current channel while keys may still be sounding on it.
            auto& channel = synth_.channel(engine_.curChannel());
            channel.mute = !channel.mute;
            break;
        }
        default:
            // One time in three a modifier is held (2 or 4), otherwise none.
            modifiers_ = pick(3) == 0 ? 2 * (1 + pick(2)) : 0; // Ctrl or Alt now and then
            break;
        }
    }

    std::mt19937 random_;
    MidiOutput& synth_;
    NoteEngine& engine_;
    PcKeyboard& keyboard_;
    int mouseKey_ = -1;
    std::set<int> held_;
    bool shiftDown_ = false;
    int modifiers_ = 0;
};

TEST(NoStuckNotes, RandomPlayingEndsSilentOnceEveryKeyIsUp) {
    // Eight seeds give eight independent runs, each with fresh fakes, engine and keyboard.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        FakeMidiOutDevices devices;
        FakeMessageBoxes boxes;
        MidiOutput synth(devices, boxes);
        synth.openMidiOut();
        synth.resetChannels();
        NoteEngine engine(synth);
        PcKeyboard keyboard(engine);
        std::set<int> redKeys;
        // Lighting a key already lit, or unlighting one not lit, fails at once with the key's
        // index.
        QObject::connect(&engine, &NoteEngine::keyColourChanged, [&](int index, bool red) {
            if (red)
                EXPECT_TRUE(redKeys.insert(index).second) << "key " << index << " lit twice";
            else
                EXPECT_EQ(redKeys.erase(index), 1u) << "key " << index << " unlit twice";
        });

        RandomPlayer player(seed, synth, engine, keyboard);
        for (int i = 0; i < 5000; ++i)
            player.step();
        player.letGoOfEverything();

        EXPECT_TRUE(devices.soundingNotes().empty());
        EXPECT_TRUE(redKeys.empty());
        EXPECT_FALSE(keyboard.hasHeldKeys());
        // Guards against a run that passes only because nearly nothing was played.
        EXPECT_GT(devices.messages().size(), 1000u); // it did play
    }
}

} // namespace
