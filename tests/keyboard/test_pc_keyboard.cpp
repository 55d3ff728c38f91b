/*
 * Tests PcKeyboard's mapping from key codes and shift states to engine key indices, and its
 * bookkeeping of held keys. Each case is written as a list of down and up steps, played through a
 * fresh PcKeyboard on a shared engine that plays single notes. Recorder reports and colour changes
 * are appended to a trace string, so one comparison checks both what was pressed and in what order
 * it was released.
 */
#include "core/keyboard/NoteEngine.h"
#include "core/keyboard/PcKeyboard.h"
#include "core/midi/Chords.h"
#include "core/midi/MidiOutput.h"
#include "core/recording/Recording.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiOutDevices.h"

#include <gtest/gtest.h>

#include <optional>

using namespace lumeko;
using lumeko::testing::FakeMessageBoxes;
using lumeko::testing::FakeMidiOutDevices;

namespace {

// Key codes the cases use, named by the key they are for.
enum Vk { Space = 32, Digit1 = 49, Shift = 16, B = 66, E = 69, Q = 81, W = 87 };

struct Step {
    bool down;
    int keyCode;
    int shiftState;
};
Step down(int keyCode, int shiftState = 0) {
    return {true, keyCode, shiftState};
}
Step up(int keyCode, int shiftState = 0) {
    return {false, keyCode, shiftState};
}

// Plays single notes and writes what happens as a trace: "r7" the press of key 7 reported
// to the recorder, "r-" a release reported, "+7" key 7 starts sounding, "-7" it stops.
class PcKeyboardTest : public ::testing::Test {
protected:
    // SingleNote makes each pressed key colour exactly one index, so the trace shows one +n and
    // one -n per key.
    PcKeyboardTest() {
        synth.openMidiOut();
        engine.setChordType(chords::SingleNote);
        QObject::connect(&engine, &NoteEngine::keyEventRecorded, [this](int keyOrRelease) {
            trace << (keyOrRelease == ReleaseAllKeys ? QStringLiteral("r-")
                                                     : QStringLiteral("r%1").arg(keyOrRelease));
        });
        QObject::connect(&engine, &NoteEngine::keyColourChanged, [this](int index, bool red) {
            trace << QStringLiteral("%1%2").arg(red ? '+' : '-').arg(index);
        });
    }

    // The trace is not cleared here, so callers clear it before each case; keyUp takes no shift
    // state, so a step's shift state matters only for a key-down.
    QString play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.down)
                keyboard->keyDown(s.keyCode, s.shiftState);
            else
                keyboard->keyUp(s.keyCode);
        }
        return trace.join(QLatin1Char(' '));
    }

    FakeMidiOutDevices devices;
    FakeMessageBoxes boxes;
    MidiOutput synth{devices, boxes};
    NoteEngine engine{synth};
    // Held in an optional so each case can emplace a new keyboard with no held keys while the
    // engine and its connections stay.
    std::optional<PcKeyboard> keyboard{std::in_place, engine};
    QStringList trace;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* trace;
};

// The shift state alone decides the mapping, as the Q case with state 1 and no Shift key-down
// shows. States 2, 4 and 3 all map to the plain key, and one key-up releases every entry its code
// made, each stop traced but only the first reported.
TEST_F(PcKeyboardTest, KeyEventsPressAndReleaseTheRightKeys) {
    const std::vector<Case> cases = {
        {"a held key presses once", {down(W), down(W), down(W), up(W)}, "r2 +2 r- -2"},
        {"Shift+W plays the black key above W",
         {down(Shift, 1), down(W, 1), up(W, 1), up(Shift)},
         "r3 +3 r- -3"},
        {"Shift+B plays B's own key", {down(Shift, 1), down(B, 1), up(B, 1)}, "r43 +43 r- -43"},
        {"Shift+Q plays #C", {down(Q, 1), up(Q, 1)}, "r1 +1 r- -1"},
        {"Ctrl+Q and Alt+Q play Q",
         {down(Q, 2), up(Q, 2), down(Q, 4), up(Q, 4)},
         "r0 +0 r- -0 r0 +0 r- -0"},
        {"Ctrl+Shift+W plays W", {down(W, 3), up(W, 3)}, "r2 +2 r- -2"},
        {"keys that play nothing release nothing",
         {down(Space), up(Space), down(Digit1), up(Digit1), down(Shift, 1), up(Shift)},
         ""},
        {"a key-up without its key-down does nothing", {up(W), up(Q, 1)}, ""},
        {"a key pressed plain and released with Shift is released and plays again",
         {down(W), down(Shift, 1), up(W, 1), up(Shift), down(W), up(W)},
         "r2 +2 r- -2 r2 +2 r- -2"},
        {"one key-up releases both entries of its key, reporting the first only",
         {down(W), down(Shift, 1), down(W, 1), up(W, 1)},
         "r2 +2 r3 +3 r- -2 -3"},
        {"releasing one shifted key leaves another held shifted key sounding",
         {down(Shift, 1), down(W, 1), down(E, 1), up(W, 1)},
         "r3 +3 r5 +5 r- -3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        keyboard.emplace(engine);
        EXPECT_EQ(play(c.steps), QString::fromLatin1(c.trace));
    }
}

// W held plain and E held shifted are released as their key-ups would be, each with its own
// report; the trace shows E's key 5 released before W's key 2.
TEST_F(PcKeyboardTest, LosingTheKeyboardReleasesEveryHeldKeyAsItsKeyUpWould) {
    play({down(W), down(Shift, 1), down(E, 1)});
    EXPECT_TRUE(keyboard->hasHeldKeys());
    trace.clear();
    keyboard->releaseHeldKeys();
    EXPECT_EQ(trace.join(QLatin1Char(' ')), QStringLiteral("r- -5 r- -2"));
    EXPECT_FALSE(keyboard->hasHeldKeys());
    EXPECT_TRUE(devices.soundingNotes().empty());

    // The key-ups that come later find nothing to release.
    trace.clear();
    EXPECT_EQ(play({up(E), up(W), up(Shift)}), QString());
}

// For each step, playsKey must predict whether the key-down puts anything in the trace, including
// codes -1 and 400 that lie outside the table.
TEST_F(PcKeyboardTest, PlaysKeyAgreesWithWhatAKeyDownPlays) {
    const std::vector<std::pair<Step, bool>> cases = {
        {down(W), true},      {down(W, 1), true},       {down(B, 1), true},
        {down(Q, 1), true},   {down(Q, 2), true},       {down(W, 3), true},
        {down(Space), false}, {down(Digit1, 1), false}, {down(Shift, 1), false},
        {down(-1), false},    {down(400, 1), false},
    };
    for (const auto& [step, plays] : cases) {
        SCOPED_TRACE(QStringLiteral("code %1, shift state %2")
                         .arg(step.keyCode)
                         .arg(step.shiftState)
                         .toStdString());
        keyboard.emplace(engine);
        EXPECT_EQ(keyboard->playsKey(step.keyCode, step.shiftState), plays);
        trace.clear();
        EXPECT_EQ(!play({step}).isEmpty(), plays);
        // Releases the note before the keyboard is replaced, since the engine outlives it and
        // would otherwise keep it sounding.
        keyboard->releaseHeldKeys();
    }
}

// A code reads Unset until it gets an event, then Down or Up; a code far outside the table reads
// Up.
TEST_F(PcKeyboardTest, KeyStatesFollowTheDocumentedEntries) {
    EXPECT_EQ(keyboard->keyState(W), PcKeyboard::KeyState::Unset);
    keyboard->keyDown(W, 0);
    EXPECT_EQ(keyboard->keyState(W), PcKeyboard::KeyState::Down);
    keyboard->keyUp(W);
    EXPECT_EQ(keyboard->keyState(W), PcKeyboard::KeyState::Up);
    EXPECT_EQ(keyboard->keyState(W + 1000), PcKeyboard::KeyState::Up);
    // Codes outside the table are ignored.
    keyboard->keyDown(-1, 0);
    keyboard->keyDown(400, 1);
    EXPECT_FALSE(keyboard->hasHeldKeys());
}

} // namespace
