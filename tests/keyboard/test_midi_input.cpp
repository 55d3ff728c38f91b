/*
 * Drives MidiInput end to end on fake ports and fake output devices: raw packed messages go in
 * through ports.send, MidiInput passes them on to NoteEngine, SoundControls and MidiOutput, and
 * the test reads back the messages that reach the devices, the key actions the engine records, the
 * keys it lights and the window title. The fixture wires these as the window does, so member order
 * decides both construction and teardown. Each table row starts from a reset panel and a reopened
 * port 0 and closes the input at its end.
 */
#include "core/desktop/WindowTitle.h"
#include "core/keyboard/MidiInput.h"
#include "core/keyboard/NoteEngine.h"
#include "core/keyboard/SoundControls.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"
#include "core/recording/Recorder.h"
#include "core/recording/Recording.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiInPorts.h"
#include "fakes/FakeMidiOutDevices.h"
#include "support/KeyActions.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace lumeko;
using lumeko::testing::FakeClock;
using lumeko::testing::FakeMessageBoxes;
using lumeko::testing::FakeMidiInPorts;
using lumeko::testing::FakeMidiOutDevices;
using lumeko::testing::note;
using lumeko::testing::noteOff;
using lumeko::testing::press;
using lumeko::testing::R;

namespace {

using Bar = SoundControls::Bar;
// The key index recorded for a note that falls outside the on-screen keyboard.
constexpr int NoKey = KeyAction::NoKey;

// The input's channel sits in the status byte's low nibble; rows send on channels such as 5 and
// expect the output on the panel's channel, so it is not carried through.
std::uint32_t inOn(int channel, int note, int velocity) {
    return midi::pack(midi::NoteOn + channel, note, velocity);
}
// Release velocity is fixed at 64 for every input note-off.
std::uint32_t inOff(int channel, int note) {
    return midi::pack(midi::NoteOff + channel, note, 64);
}

// The program as the window builds it, on fake ports: 新建 has run (chord type Major7th,
// channel 0, octave 0) and an input port is open.
class MidiInputTest : public ::testing::Test {
protected:
    // Clearing the devices last drops every message the setup sent, so each test sees only what it
    // causes; port 0 is the Stage Keys port.
    MidiInputTest() {
        synth.findMidiOutDevices();
        synth.openMidiOut();
        controls.resetSound();
        QObject::connect(&engine, &NoteEngine::keyEventRecorded,
                         [this](KeyAction action) { reports.push_back(action); });
        // The title as the window composes it from the engine's key tips.
        windowTitle.showVersion();
        QObject::connect(&engine, &NoteEngine::keyTipChanged, &windowTitle,
                         &WindowTitle::setKeyTip);
        QObject::connect(&windowTitle, &WindowTitle::changed,
                         [this](const QString& text) { title = text; });
        // Mirrors keyColourChanged into a set: red adds the key, dark removes it, so the set is
        // the keys lit at this moment.
        QObject::connect(&engine, &NoteEngine::keyColourChanged, [this](int index, bool isRed) {
            if (isRed)
                red.insert(index);
            else
                red.erase(index);
        });
        input.open(0);
        devices.clear();
    }

    // Returns a copy, so a comparison sees a snapshot that later signals cannot change.
    std::set<int> redKeys() const { return red; }

    // What the engine reports, declared first: the input's release of its held notes when it
    // is destroyed still reaches them.
    std::vector<KeyAction> reports;
    QString title;
    std::set<int> red;
    WindowTitle windowTitle;
    FakeMidiOutDevices devices;
    FakeMessageBoxes boxes;
    // Declared after devices and boxes, which it is built from; members are constructed top down.
    MidiOutput synth{devices, boxes};
    SoundControls controls{synth};
    // The engine is handed a callback into controls, not a selection value; rows that switch
    // channel or octave while a note is held depend on the engine seeing the panel as it now
    // stands.
    NoteEngine engine{synth, [this] { return controls.selection(); }};
    // Port 0 is Stage Keys and port 1 Midi Through; findPort, open(1) and the error text rely on
    // these two names in this order.
    FakeMidiInPorts ports{
        {QStringLiteral("Stage Keys:MIDI 1 24:0"), QStringLiteral("Midi Through:Port-0 14:0")}};
    // Declared last, so it is built after everything it is given and destroyed before any of them.
    MidiInput input{ports, engine, controls, synth, boxes};
};

// One step of a row: a message from the input, or what the user does meanwhile.
struct Step {
    // Message feeds value to the port; Channel and Octave set that panel bar to value; Mute and
    // CloseInput ignore it.
    enum class Kind { Message, Channel, Octave, Mute, CloseInput } kind;
    // One unsigned field carries both messages and bar values; an octave of -3 goes in as
    // 4294967293 and comes back out as -3 through static_cast<int>.
    std::uint32_t value = 0;
};
Step in(std::uint32_t message) {
    return {Step::Kind::Message, message};
}
Step channel(int value) {
    return {Step::Kind::Channel, static_cast<std::uint32_t>(value)};
}
Step octave(int value) {
    return {Step::Kind::Octave, static_cast<std::uint32_t>(value)};
}
Step mute() {
    return {Step::Kind::Mute, 1};
}
Step closeInput() {
    return {Step::Kind::CloseInput, 0};
}

// recorded is what keyEventRecorded reports, in order; redAfter is the set of keys still lit once
// all steps are done, before the row's input is closed.
struct Row {
    std::string name;
    std::vector<Step> steps;
    // What the input and closing it sent; messages of the panel's own changes are left out.
    std::vector<std::uint32_t> sent;
    std::vector<KeyAction> recorded;
    std::set<int> redAfter;
};

TEST_F(MidiInputTest, MessagesPlayThroughTheEngineAsTheTableSays) {
    // Keys follow key = note - 36 - 12 × octave: note 60 at octave 0 is key 24, note 0 at octave
    // -3 is key 0 and note 84 at octave 4 is key 0; results below 0 or above 43 are recorded as
    // NoKey.
    const std::vector<Row> rows = {
        {"note on and off, with the input's velocity, on the panel's channel",
         {in(inOn(5, 60, 90)), in(inOff(5, 60))},
         {midi::noteOn(0, 60, 90), midi::noteOff(0, 60)},
         {note(60, 90, 24), noteOff(60)},
         {}},
        {"a note-on with velocity 0 is a note-off",
         {in(inOn(0, 60, 1)), in(inOn(0, 60, 0))},
         {midi::noteOn(0, 60, 1), midi::noteOff(0, 60)},
         {note(60, 1, 24), noteOff(60)},
         {}},
        {"a single note while a chord type is chosen; its key stays red while held",
         {in(inOn(0, 48, 100))},
         {midi::noteOn(0, 48, 100)},
         {note(48, 100, 12)},
         {12}},
        {"octave -3: notes 0 and 43 are the keyboard's ends, 44 lies beyond",
         {octave(-3), in(inOn(0, 0, 70)), in(inOn(0, 43, 70)), in(inOn(0, 44, 70))},
         {midi::noteOn(0, 0, 70), midi::noteOn(0, 43, 70), midi::noteOn(0, 44, 70)},
         {note(0, 70, 0), note(43, 70, 43), note(44, 70, NoKey)},
         {0, 43}},
        {"octave 0: notes below 36 and above 79 sound and are recorded without a key, unlit",
         {in(inOn(0, 35, 70)), in(inOn(0, 80, 70)), in(inOff(0, 35)), in(inOff(0, 80))},
         {midi::noteOn(0, 35, 70), midi::noteOn(0, 80, 70), midi::noteOff(0, 35),
          midi::noteOff(0, 80)},
         {note(35, 70, NoKey), note(80, 70, NoKey), noteOff(35), noteOff(80)},
         {}},
        {"octave 4: note 84 is key 0, 127 is key 43, 83 lies below",
         {octave(4), in(inOn(0, 84, 70)), in(inOn(0, 127, 70)), in(inOn(0, 83, 70))},
         {midi::noteOn(0, 84, 70), midi::noteOn(0, 127, 70), midi::noteOn(0, 83, 70)},
         {note(84, 70, 0), note(127, 70, 43), note(83, 70, NoKey)},
         {0, 43}},
        {"a channel switch while held: the note-off goes to the note's own channel",
         {in(inOn(0, 60, 80)), channel(2), in(inOff(0, 60)), in(inOn(0, 62, 80))},
         {midi::noteOn(0, 60, 80), midi::noteOff(0, 60), midi::noteOn(2, 62, 80)},
         {note(60, 80, 24), noteOff(60), note(62, 80, 26)},
         {26}},
        {"an octave switch while held: the note's own key goes dark",
         {in(inOn(0, 60, 80)), octave(1), in(inOff(0, 60))},
         {midi::noteOn(0, 60, 80), midi::noteOff(0, 60)},
         {note(60, 80, 24), noteOff(60)},
         {}},
        {"muting while held still stops the note",
         {in(inOn(0, 60, 80)), mute(), in(inOff(0, 60))},
         {midi::noteOn(0, 60, 80), midi::noteOff(0, 60)},
         {note(60, 80, 24), noteOff(60)},
         {}},
        {"on a muted channel a note is recorded but neither sounds nor lights",
         {mute(), in(inOn(0, 60, 80)), in(inOff(0, 60))},
         {},
         {note(60, 80, 24), noteOff(60)},
         {}},
        {"a note struck again before its release ends its first sound",
         {in(inOn(0, 60, 50)), in(inOn(0, 60, 70)), in(inOff(0, 60))},
         {midi::noteOn(0, 60, 50), midi::noteOff(0, 60), midi::noteOn(0, 60, 70),
          midi::noteOff(0, 60)},
         {note(60, 50, 24), note(60, 70, 24), noteOff(60)},
         {}},
        {"a note-off of a note not held does nothing", {in(inOff(0, 60))}, {}, {}, {}},
        {"closing the input releases its notes on their own channels, each recorded",
         {in(inOn(0, 60, 80)), channel(1), in(inOn(0, 30, 80)), in(inOn(0, 62, 80)), closeInput()},
         {midi::noteOn(0, 60, 80), midi::noteOn(1, 30, 80), midi::noteOn(1, 62, 80),
          midi::noteOff(1, 30), midi::noteOff(0, 60), midi::noteOff(1, 62)},
         {note(60, 80, 24), note(30, 80, NoKey), note(62, 80, 26), noteOff(30), noteOff(60),
          noteOff(62)},
         {}},
        {"closing the input while it holds only notes off the keyboard records their releases",
         {in(inOn(0, 30, 80)), closeInput()},
         {midi::noteOn(0, 30, 80), midi::noteOff(0, 30)},
         {note(30, 80, NoKey), noteOff(30)},
         {}},
        {"controllers, pressure and pitch bend move to the panel's channel unchanged",
         {in(midi::controlChange(7, midi::Modulation, 50)), in(midi::pack(0xE3, 0x12, 0x45)),
          in(midi::pack(0xD5, 99, 0)), in(midi::pack(0xA4, 60, 33)),
          in(midi::controlChange(2, 123, 0))},
         {midi::controlChange(0, midi::Modulation, 50), midi::pack(0xE0, 0x12, 0x45),
          midi::pack(0xD0, 99, 0), midi::pack(0xA0, 60, 33), midi::controlChange(0, 123, 0)},
         {},
         {}},
        {"system messages and stray data bytes are ignored",
         {in(0xF8), in(0xFE), in(0xFA), in(midi::pack(0xF0, 0x7E, 0x7F)), in(0x3C)},
         {},
         {},
         {}},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from the panel's reset with sound on and port 0 reopened, and with the
        // output and the recorded actions emptied; red is not cleared here, so it relies on the
        // previous row's close.
        controls.resetSound();
        controls.setMute(false);
        input.open(0);
        devices.clear();
        reports.clear();
        std::vector<std::uint32_t> sent;
        for (const Step& step : row.steps) {
            switch (step.kind) {
            case Step::Kind::Message:
                // A closed port would deliver nothing and pass every row that expects silence.
                ASSERT_TRUE(ports.send({step.value}));
                break;
            case Step::Kind::Channel:
                controls.setValue(Bar::Channel, static_cast<int>(step.value));
                break;
            case Step::Kind::Octave:
                controls.setValue(Bar::Octave, static_cast<int>(step.value));
                break;
            case Step::Kind::Mute:
                controls.setMute(true);
                break;
            case Step::Kind::CloseInput:
                input.close();
                break;
            }
            // Drained after every step, so a step's messages can be kept or dropped by its kind
            // alone.
            const auto messages = devices.takeMessages();
            // The panel sends its own presets on a channel switch; those are not the input's.
            if (step.kind != Step::Kind::Channel)
                sent.insert(sent.end(), messages.begin(), messages.end());
        }
        EXPECT_EQ(sent, row.sent);
        EXPECT_EQ(reports, row.recorded);
        EXPECT_EQ(redKeys(), row.redAfter);
        // Closing releases whatever the row left held, so its keys go dark and its notes stop
        // before the next row.
        input.close();
        devices.clear();
    }
}

// Note 48 is key 12, so the title gains key 12's tip after the version and two spaces; the release
// leaves the version and the spaces, and notes off the keyboard, such as 20, never touch the
// title.
TEST_F(MidiInputTest, AKeyOfTheKeyboardShowsItsTipInTheTitleAsAMousePressDoes) {
    ports.send({inOn(0, 48, 80)});
    EXPECT_EQ(title, QStringLiteral("Lumeko 8.30  字符：D 琴键：c 简谱：中音1"));
    ports.send({inOff(0, 48)});
    EXPECT_EQ(title, QStringLiteral("Lumeko 8.30  "));
    title.clear();
    ports.send({inOn(0, 20, 80), inOff(0, 20)});
    EXPECT_TRUE(title.isEmpty());
}

// Muting stops the sound but not keyPressed; note 48 counts as key 12, its release adds nothing
// and note 20 lies below the keyboard.
TEST_F(MidiInputTest, ANoteOfTheKeyboardCountsAsAPressOfItsKey) {
    std::vector<int> pressed;
    QObject::connect(&engine, &NoteEngine::keyPressed,
                     [&pressed](int index) { pressed.push_back(index); });
    controls.setMute(true);
    ports.send({inOn(0, 48, 80), inOff(0, 48), inOn(0, 20, 80)});
    EXPECT_EQ(pressed, std::vector<int>{12}) << "muted or not; notes off the keyboard are none";
}

// Note 60 is key 24, which the mouse already holds: the input's release leaves it red until the
// mouse lets go, and only then is it dark and silent.
TEST_F(MidiInputTest, InputNotesAndAMouseKeyLightTheSameKeyTogether) {
    engine.pressKey(24);
    ports.send({inOn(0, 60, 80), inOff(0, 60)});
    EXPECT_EQ(redKeys().count(24), 1u) << "the mouse still holds key 24";
    engine.releaseKey(24);
    EXPECT_TRUE(redKeys().empty());
    EXPECT_TRUE(devices.soundingNotes().empty());
}

// The pedal on input channel 4 lands on the panel's channel 0; 127 and 100 both count as down and
// 63 as up, and only the switch's changes go out, so the second down sends nothing and the up goes
// out as 0.
TEST_F(MidiInputTest, TheSustainPedalSetsTheSustainSwitchAndSendsOnlyItsChanges) {
    ports.send({midi::controlChange(4, midi::Sustain, 127)});
    EXPECT_TRUE(controls.sustain());
    EXPECT_TRUE(synth.channel(0).sustain);
    ports.send({midi::controlChange(4, midi::Sustain, 100)});
    EXPECT_EQ(devices.takeMessages(),
              (std::vector<std::uint32_t>{midi::controlChange(0, midi::Sustain, 127)}));

    ports.send({midi::controlChange(4, midi::Sustain, 63)});
    EXPECT_FALSE(controls.sustain());
    EXPECT_FALSE(synth.channel(0).sustain);
    EXPECT_EQ(devices.takeMessages(),
              (std::vector<std::uint32_t>{midi::controlChange(0, midi::Sustain, 0)}));
}

// The input puts 长音 back only when its pedal turned it on: if the switch was on before the pedal,
// or the user ticked it after the pedal came up, it stays on and only the held note is released.
TEST_F(MidiInputTest, AnInputThatGoesWithItsPedalDownPutsTheSustainSwitchBack) {
    enum class Going { Closed, Switched, SourceLost };
    const struct {
        const char* name;
        Going going;
        bool sustainBefore;
        bool pedalLiftedFirst;
        std::vector<std::uint32_t> sentAtTheEnd;
        bool sustainAfter;
    } rows[] = {
        {"closed",
         Going::Closed,
         false,
         false,
         {midi::noteOff(0, 60), midi::controlChange(0, midi::Sustain, 0)},
         false},
        {"switched",
         Going::Switched,
         false,
         false,
         {midi::noteOff(0, 60), midi::controlChange(0, midi::Sustain, 0)},
         false},
        {"source lost",
         Going::SourceLost,
         false,
         false,
         {midi::noteOff(0, 60), midi::controlChange(0, midi::Sustain, 0)},
         false},
        // 长音 was on before the pedal: it stays on.
        {"sustain ticked before", Going::Closed, true, false, {midi::noteOff(0, 60)}, true},
        // The pedal came up, then the user ticked 长音: the switch is the user's.
        {"pedal lifted", Going::Closed, false, true, {midi::noteOff(0, 60)}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        input.open(0);
        controls.setSustain(row.sustainBefore);
        // Pedal down, then note 60, both on the input's channel 0.
        ports.send({midi::controlChange(0, midi::Sustain, 127), inOn(0, 60, 80)});
        if (row.pedalLiftedFirst) {
            ports.send({midi::controlChange(0, midi::Sustain, 0)});
            controls.setSustain(true);
        }
        // Cleared so only what goes out while the input goes away is compared.
        devices.clear();
        switch (row.going) {
        case Going::Closed:
            input.close();
            break;
        case Going::Switched:
            ASSERT_TRUE(input.open(1));
            break;
        case Going::SourceLost:
            ASSERT_TRUE(ports.loseSource());
            // A lost source is closed only once the port's own call has returned, so the queued
            // events must run first.
            QCoreApplication::processEvents();
            break;
        }
        EXPECT_EQ(devices.takeMessages(), row.sentAtTheEnd);
        EXPECT_EQ(controls.sustain(), row.sustainAfter);
        EXPECT_EQ(synth.channel(0).sustain, row.sustainAfter);
        // Closes and clears 长音 so the next row opens with the pedal up and the switch off.
        input.close();
        controls.setSustain(false);
    }
}

// A program change from input channel 11 goes out on the panel's channel 3, and the panel and the
// synth both take program 33 and its chooser name.
TEST_F(MidiInputTest, AProgramChangeChoosesTheInstrumentAsTheChooserDoes) {
    controls.setValue(Bar::Channel, 3);
    devices.clear();
    ports.send({midi::programChange(11, 33)});
    EXPECT_EQ(devices.takeMessages(), (std::vector<std::uint32_t>{midi::programChange(3, 33)}));
    EXPECT_EQ(controls.instrumentName(), QStringLiteral("电贝司(指弹)"));
    EXPECT_EQ(synth.channel(3).program, 33);
    EXPECT_EQ(synth.channel(3).instrumentName, QStringLiteral("电贝司(指弹)"));

    // The percussion channel's instrument is not chosen.
    controls.setValue(Bar::Channel, PercussionChannel);
    devices.clear();
    ports.send({midi::programChange(0, 40)});
    EXPECT_TRUE(devices.takeMessages().empty());
    EXPECT_EQ(controls.instrumentName(), QStringLiteral("打击"));
    EXPECT_EQ(synth.channel(PercussionChannel).program, 0);
}

// Each entry carries the seconds before it: the 20 s before the first note is recorded as 0.1, the
// 0.3 s gap as 0.3, and messages of one send as 0. Note 90 is off the keyboard, yet it and both
// releases are recorded.
TEST_F(MidiInputTest, ThePlayedNotesAreRecordedWithTheirVelocitiesAndOwnReleases) {
    FakeClock clock;
    Recorder recorder(clock);
    QObject::connect(&engine, &NoteEngine::keyEventRecorded,
                     [&recorder](KeyAction action) { recorder.keyEventRecorded(action); });
    recorder.start();
    clock.advance(20.0);
    ports.send({inOn(0, 41, 0x30)}); // key 5
    clock.advance(0.3);
    ports.send({inOn(0, 90, 0x7F), inOff(0, 41), inOff(0, 90)});
    recorder.end();
    EXPECT_EQ(recorder.recording(), (Recording{{0.1f, note(41, 0x30, 5)},
                                               {0.3f, note(90, 0x7F, NoKey)},
                                               {0.0f, noteOff(41)},
                                               {0.0f, noteOff(90)}}));
}

// Opening port 1 while port 0 holds notes 60 and 64 stops both, darkens their keys and clears the
// engine's held notes.
TEST_F(MidiInputTest, SwitchingThePortReleasesTheNotesOfTheFirst) {
    ports.send({inOn(0, 60, 80), inOn(0, 64, 80)});
    ASSERT_TRUE(input.open(1));
    EXPECT_EQ(ports.openPort(), 1);
    EXPECT_TRUE(devices.soundingNotes().empty());
    EXPECT_TRUE(redKeys().empty());
    EXPECT_FALSE(engine.isInputNoteHeld(60));
}

// Port 1 refuses to open: one critical box names it, and the input ends with no port at all, port
// 0 included, and with note 60 stopped.
TEST_F(MidiInputTest, APortThatCannotBeOpenedShowsTheErrorAndLeavesNoInput) {
    ports.send({inOn(0, 60, 80)});
    ports.failingPorts.insert(1);
    EXPECT_FALSE(input.open(1));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, FakeMessageBoxes::Shown::Kind::Critical);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Corvane - Error"));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Unable To Open Midi Through:Port-0 14:0"));
    EXPECT_FALSE(input.openPort().has_value());
    EXPECT_EQ(ports.openPort(), -1);
    EXPECT_TRUE(devices.soundingNotes().empty());
}

TEST_F(MidiInputTest, ASourceThatGoesAwayClosesTheInputAndStopsItsNotes) {
    int changes = 0;
    // Counts openPortChanged so the loss is shown to be reported exactly once.
    QObject::connect(&input, &MidiInput::openPortChanged, [&changes] { ++changes; });
    ports.send({inOn(0, 60, 80)});
    ASSERT_TRUE(ports.loseSource());
    // The port reports from its own code; it is closed once that has returned.
    EXPECT_EQ(ports.openPort(), 0);
    // Running the queued events closes the port and stops held note 60.
    QCoreApplication::processEvents();
    EXPECT_EQ(ports.openPort(), -1);
    EXPECT_FALSE(input.openPort().has_value());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(devices.soundingNotes().empty());
    EXPECT_TRUE(redKeys().empty());
}

// The loss of port 0 is queued, then the input moves to port 1 before the queue runs; the late
// report must leave port 1 open.
TEST_F(MidiInputTest, TheLossReportOfAPortAlreadyReplacedClosesNothing) {
    ASSERT_TRUE(ports.loseSource());
    input.open(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(input.openPort(), 1);
}

// findPort matches a case-sensitive substring of the port names and returns the first port that
// holds it, or nothing.
TEST_F(MidiInputTest, APortIsFoundByAnyCaseSensitivePartOfItsName) {
    EXPECT_EQ(input.findPort(QStringLiteral("Keys")), 0);
    EXPECT_EQ(input.findPort(QStringLiteral("14:0")), 1);
    EXPECT_EQ(input.findPort(QStringLiteral(":")), 0) << "both names hold it; the first wins";
    EXPECT_FALSE(input.findPort(QStringLiteral("stage keys")).has_value());
    EXPECT_FALSE(input.findPort(QStringLiteral("Piano")).has_value());
}

} // namespace
