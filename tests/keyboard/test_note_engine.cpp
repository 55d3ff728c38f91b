/*
 * Checks NoteEngine's chord playing on a fake MIDI port: which note-on and note-off messages a
 * press and release send, in what order, on which channel, and which key indices get coloured. The
 * fixture records colour changes into a set, recorder reports into a list, and the last window
 * title. The cases cover chord tables clipped at the keyboard and MIDI ranges, settings changed
 * while a key is held, muted channels, re-striking a sounding key, overlapping chords, and silent
 * or reported releases of one key or all keys.
 */
#include "core/keyboard/NoteEngine.h"
#include "core/midi/Chords.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"
#include "core/recording/Recording.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiOutDevices.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <set>

using namespace lumeko;
using lumeko::testing::FakeMessageBoxes;
using lumeko::testing::FakeMidiOutDevices;

namespace {

// Chord-type indices passed to setChordType; the tests show the notes each one produces.
constexpr int Major = 1;
constexpr int Major9th = 8;
constexpr int Octave = 10;

// An engine on a fake port, with the presets loaded and the messages of that cleared.
class NoteEngineTest : public ::testing::Test {
protected:
    // resetChannels sends the preset messages; clearing the fake afterwards leaves each test only
    // its own messages. The three connections must be made before any test presses a key.
    NoteEngineTest() {
        synth.openMidiOut();
        synth.resetChannels();
        devices.clear();
        QObject::connect(&engine, &NoteEngine::keyColourChanged, [this](int index, bool red) {
            if (red)
                redKeys.insert(index);
            else
                redKeys.erase(index);
        });
        QObject::connect(&engine, &NoteEngine::keyEventRecorded,
                         [this](int keyOrRelease) { reports.push_back(keyOrRelease); });
        QObject::connect(&engine, &NoteEngine::titleChanged,
                         [this](const QString& t) { title = t; });
    }

    // Builds the expected note-on words for one channel in the order given, which is the order the
    // engine must send them.
    std::vector<std::uint32_t> notesOn(int channel, std::initializer_list<int> notes) {
        std::vector<std::uint32_t> out;
        for (int n : notes)
            out.push_back(midi::noteOn(channel, n));
        return out;
    }
    std::vector<std::uint32_t> notesOff(int channel, std::initializer_list<int> notes) {
        std::vector<std::uint32_t> out;
        for (int n : notes)
            out.push_back(midi::noteOff(channel, n));
        return out;
    }

    FakeMidiOutDevices devices;
    FakeMessageBoxes boxes;
    MidiOutput synth{devices, boxes};
    NoteEngine engine{synth};
    std::set<int> redKeys;
    std::vector<int> reports;
    QString title;
};

// Key 12 plus 36 gives note 48; the major chord adds 4, 7 and 12, so 48, 52, 55 and 60 sound and
// keys 12, 16, 19 and 24 turn red.
TEST_F(NoteEngineTest, MajorOnKey12SoundsAndColoursItsChordThenTheReleaseRestoresIt) {
    engine.setChordType(Major);
    engine.pressKey(12);
    EXPECT_EQ(devices.takeMessages(), notesOn(0, {48, 52, 55, 60}));
    EXPECT_EQ(redKeys, (std::set<int>{12, 16, 19, 24}));
    EXPECT_EQ(title, QStringLiteral("Lumeko 8.30  字符：D 琴键：c 简谱：中音1"));

    engine.releaseKey(12);
    EXPECT_EQ(devices.takeMessages(), notesOff(0, {48, 52, 55, 60}));
    EXPECT_TRUE(redKeys.empty());
    EXPECT_EQ(title, QStringLiteral("Lumeko 8.30  "));
    // A release is reported as ReleaseAllKeys, not as the key's own index.
    EXPECT_EQ(reports, (std::vector<int>{12, ReleaseAllKeys}));
}

// Note is key + 36 + 12 * octave plus the chord's intervals. Only keys 0 to 43 are coloured, and
// notes above 127 are never sent. For example Major on key 40 at octave 4 gives 124, 128, 131 and
// 136, so only 124 sounds; SingleNote on key 0 at octave -3 gives 36 - 36 = 0.
TEST_F(NoteEngineTest, ChordTypesStartTheirNotesInTableOrder) {
    struct Row {
        int chordType;
        int key;
        int octave;
        std::vector<int> notes;
        std::set<int> red;
    };
    const std::vector<Row> rows = {
        {chords::SingleNote, 0, 0, {36}, {0}},
        {chords::Major7th, 0, 0, {36, 40, 43, 47}, {0, 4, 7, 11}},
        {Major9th, 30, 0, {66, 70, 73, 77, 80}, {30, 34, 37, 41}}, // 44 does not exist
        {Octave, 5, 1, {53, 65}, {5, 17}},
        {Major, 40, 0, {76, 80, 83, 88}, {40}}, // keys 44, 47, 52 do not exist
        {chords::SingleNote, 0, -3, {0}, {0}},
        {chords::SingleNote, 43, 4, {127}, {43}},
        {Major, 40, 4, {124}, {40}},                              // 128, 131 and 136 are left out
        {chords::Major7th, 36, 4, {120, 124, 127}, {36, 40, 43}}, // 131 is left out
    };
    // Each row releases its key before the next, so one row's notes never bleed into the next
    // row's messages.
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "chord " << row.chordType << " key " << row.key
                                          << " octave " << row.octave);
        engine.setChordType(row.chordType);
        engine.setOctaveOffset(12 * row.octave);
        engine.pressKey(row.key);
        std::vector<std::uint32_t> on;
        std::vector<std::uint32_t> off;
        for (int n : row.notes) {
            on.push_back(midi::noteOn(0, n));
            off.push_back(midi::noteOff(0, n));
        }
        EXPECT_EQ(devices.takeMessages(), on);
        EXPECT_EQ(redKeys, row.red);
        engine.releaseKey(row.key);
        EXPECT_EQ(devices.takeMessages(), off);
        EXPECT_TRUE(redKeys.empty());
    }
}

// Neither the right nor the middle button sends, colours, reports or retitles anything.
TEST_F(NoteEngineTest, OnlyTheLeftButtonDoesAnything) {
    for (int button : {NoteEngine::RightButton, NoteEngine::MiddleButton}) {
        engine.pressKey(5, button);
        engine.releaseKey(5, button);
    }
    EXPECT_TRUE(devices.messages().empty());
    EXPECT_TRUE(redKeys.empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(title.isEmpty());
}

TEST_F(NoteEngineTest, AReleaseStopsItsOwnKeysNotesAndLeavesTheOtherKeySounding) {
    engine.setChordType(chords::SingleNote);
    engine.pressKey(0);
    engine.pressKey(2);
    devices.clear();
    engine.releaseKey(0);
    EXPECT_EQ(devices.takeMessages(), notesOff(0, {36}));
    EXPECT_EQ(redKeys, std::set<int>{2});
    EXPECT_EQ(engine.soundingNotes(2), std::vector<int>{38});
}

// Major7th on key 7 sends four note-ons; the release must send exactly four note-offs, eight
// messages in all, even after the chord type, octave, channel or mute is changed.
TEST_F(NoteEngineTest, ChangesBetweenPressAndReleaseLeaveNothingSounding) {
    // Each change is made while the key is held; the release must still stop what the
    // press started, on the channel it started it on.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"channel", [this] { engine.setCurChannel(4); }},
        {"chord type", [this] { engine.setChordType(Major9th); }},
        {"octave", [this] { engine.setOctaveOffset(24); }},
        {"mute", [this] { synth.channel(0).mute = true; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        engine.setCurChannel(0);
        engine.setChordType(chords::Major7th);
        engine.setOctaveOffset(0);
        synth.channel(0).mute = false;
        devices.clear();
        engine.pressKey(7);
        change();
        engine.releaseKey(7);
        EXPECT_TRUE(devices.soundingNotes().empty());
        EXPECT_EQ(devices.messages().size(), 8u);
        EXPECT_TRUE(redKeys.empty());
    }
}

// The press is still reported and still sets the title, but sends no note and colours no key; the
// release is reported too.
TEST_F(NoteEngineTest, APressOnAMutedChannelIsRecordedButStartsAndColoursNothing) {
    synth.channel(3).mute = true;
    engine.setCurChannel(3);
    engine.pressKey(9);
    EXPECT_TRUE(devices.messages().empty());
    EXPECT_TRUE(redKeys.empty());
    EXPECT_EQ(reports, std::vector<int>{9});
    EXPECT_TRUE(title.endsWith(QStringLiteral("字符：A 琴键：A 简谱：低音6")));

    engine.releaseKey(9);
    EXPECT_TRUE(devices.messages().empty());
    EXPECT_EQ(reports, (std::vector<int>{9, ReleaseAllKeys}));
}

// The second press on channel 2 first stops the note the first press started on channel 0. Key 4
// stays in the red set throughout.
TEST_F(NoteEngineTest, StrikingASoundingKeyAgainEndsItsEarlierNotesFirst) {
    engine.setChordType(chords::SingleNote);
    engine.pressKey(4);
    engine.setCurChannel(2);
    engine.pressKey(4);
    EXPECT_EQ(devices.takeMessages(),
              (std::vector<std::uint32_t>{midi::noteOn(0, 40), midi::noteOff(0, 40),
                                          midi::noteOn(2, 40)}));
    EXPECT_EQ(redKeys, std::set<int>{4});
    engine.releaseKey(4);
    EXPECT_TRUE(devices.soundingNotes().empty());
    EXPECT_TRUE(redKeys.empty());
}

// Key 4 belongs to both chords, so releasing key 0 must not unlight it while key 4's chord still
// sounds.
TEST_F(NoteEngineTest, OverlappingChordsKeepASharedKeyRedUntilTheLastOneEnds) {
    engine.setChordType(Major);
    engine.pressKey(0); // colours 0 4 7 12
    engine.pressKey(4); // colours 4 8 11 16
    engine.releaseKey(0);
    EXPECT_EQ(redKeys, (std::set<int>{4, 8, 11, 16}));
    engine.releaseKey(4);
    EXPECT_TRUE(redKeys.empty());
}

TEST_F(NoteEngineTest, ASilentReleaseIsKeptFromTheRecorder) {
    engine.pressKey(1);
    engine.releaseKey(1, NoteEngine::LeftButton, ReleaseReport::Silent);
    EXPECT_EQ(reports, std::vector<int>{1});
}

// Five keys on two channels, but a reported release-all gives one ReleaseAllKeys report, and a
// silent one gives none.
TEST_F(NoteEngineTest, ReleasingAllKeysStopsEverythingAndReportsAtMostTheFirstRelease) {
    engine.setChordType(chords::Major7th);
    for (int key : {0, 5, 20, 43})
        engine.pressKey(key);
    engine.setCurChannel(6);
    engine.setChordType(Octave);
    engine.pressKey(30);
    reports.clear();

    engine.releaseAllKeys(ReleaseReport::Reported); // as the player does
    EXPECT_TRUE(devices.soundingNotes().empty());
    EXPECT_TRUE(redKeys.empty());
    EXPECT_EQ(reports, std::vector<int>{ReleaseAllKeys});

    reports.clear();
    engine.releaseAllKeys(ReleaseReport::Silent); // as the stop command does
    EXPECT_TRUE(reports.empty());
}

} // namespace
