#include "core/desktop/WindowTitle.h"
#include "core/keyboard/NoteEngine.h"
#include "core/midi/Chords.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"
#include "core/recording/Recording.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiOutDevices.h"
#include "support/KeyActions.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <set>

using namespace lumeko;
using chords::ChordType;
using lumeko::testing::FakeMessageBoxes;
using lumeko::testing::FakeMidiOutDevices;
using lumeko::testing::press;
using lumeko::testing::R;

namespace {

constexpr auto Major = ChordType::Major;
constexpr auto Major9th = ChordType::Major9th;
constexpr auto Octave = ChordType::Octave;

// An engine on a fake port, with the presets loaded and the messages of that cleared; the
// test selects the sound as the sound controls would.
class NoteEngineTest : public ::testing::Test {
protected:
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
                         [this](KeyAction action) { reports.push_back(action); });
        // The title as the window composes it from the engine's key tips.
        windowTitle.showVersion();
        QObject::connect(&engine, &NoteEngine::keyTipChanged, &windowTitle,
                         &WindowTitle::setKeyTip);
        QObject::connect(&windowTitle, &WindowTitle::changed,
                         [this](const QString& t) { title = t; });
    }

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
    SoundSelection sound;
    NoteEngine engine{synth, [this] { return sound; }};
    std::set<int> redKeys;
    std::vector<KeyAction> reports;
    WindowTitle windowTitle;
    QString title;
};

TEST_F(NoteEngineTest, MajorOnKey12SoundsAndColoursItsChordThenTheReleaseRestoresIt) {
    sound.chordType = Major;
    engine.pressKey(12);
    EXPECT_EQ(devices.takeMessages(), notesOn(0, {48, 52, 55, 60}));
    EXPECT_EQ(redKeys, (std::set<int>{12, 16, 19, 24}));
    EXPECT_EQ(title, QStringLiteral("Lumeko 8.30  字符：D 琴键：c 简谱：中音1"));

    engine.releaseKey(12);
    EXPECT_EQ(devices.takeMessages(), notesOff(0, {48, 52, 55, 60}));
    EXPECT_TRUE(redKeys.empty());
    EXPECT_EQ(title, QStringLiteral("Lumeko 8.30  "));
    EXPECT_EQ(reports, (std::vector<KeyAction>{press(12), R}));
}

TEST_F(NoteEngineTest, ChordTypesStartTheirNotesInTableOrder) {
    struct Row {
        ChordType chordType;
        int key;
        int octave;
        std::vector<int> notes;
        std::set<int> red;
    };
    const std::vector<Row> rows = {
        {ChordType::SingleNote, 0, 0, {36}, {0}},
        {ChordType::Major7th, 0, 0, {36, 40, 43, 47}, {0, 4, 7, 11}},
        {Major9th, 30, 0, {66, 70, 73, 77, 80}, {30, 34, 37, 41}}, // 44 does not exist
        {Octave, 5, 1, {53, 65}, {5, 17}},
        {Major, 40, 0, {76, 80, 83, 88}, {40}}, // keys 44, 47, 52 do not exist
        {ChordType::SingleNote, 0, -3, {0}, {0}},
        {ChordType::SingleNote, 43, 4, {127}, {43}},
        {Major, 40, 4, {124}, {40}}, // 128, 131 and 136 are left out
        {ChordType::Major7th, 36, 4, {120, 124, 127}, {36, 40, 43}}, // 131 is left out
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "chord " << chords::numberOf(row.chordType) << " key "
                                          << row.key << " octave " << row.octave);
        sound.chordType = row.chordType;
        sound.octaveOffset = 12 * row.octave;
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

TEST_F(NoteEngineTest, AReleaseStopsItsOwnKeysNotesAndLeavesTheOtherKeySounding) {
    sound.chordType = ChordType::SingleNote;
    engine.pressKey(0);
    engine.pressKey(2);
    devices.clear();
    engine.releaseKey(0);
    EXPECT_EQ(devices.takeMessages(), notesOff(0, {36}));
    EXPECT_EQ(redKeys, std::set<int>{2});
    EXPECT_EQ(engine.soundingNotes(2), std::vector<int>{38});
}

TEST_F(NoteEngineTest, ChangesBetweenPressAndReleaseLeaveNothingSounding) {
    // Each change is made while the key is held; the release must still stop what the
    // press started, on the channel it started it on.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"channel", [this] { sound.channel = 4; }},
        {"chord type", [this] { sound.chordType = Major9th; }},
        {"octave", [this] { sound.octaveOffset = 24; }},
        {"mute", [this] { synth.channel(0).mute = true; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        sound.channel = 0;
        sound.chordType = ChordType::Major7th;
        sound.octaveOffset = 0;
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

TEST_F(NoteEngineTest, APressOnAMutedChannelIsRecordedButStartsAndColoursNothing) {
    synth.channel(3).mute = true;
    sound.channel = 3;
    engine.pressKey(9);
    EXPECT_TRUE(devices.messages().empty());
    EXPECT_TRUE(redKeys.empty());
    EXPECT_EQ(reports, std::vector<KeyAction>{press(9)});
    EXPECT_TRUE(title.endsWith(QStringLiteral("字符：A 琴键：A 简谱：低音6")));

    engine.releaseKey(9);
    EXPECT_TRUE(devices.messages().empty());
    EXPECT_EQ(reports, (std::vector<KeyAction>{press(9), R}));
}

TEST_F(NoteEngineTest, StrikingASoundingKeyAgainEndsItsEarlierNotesFirst) {
    sound.chordType = ChordType::SingleNote;
    engine.pressKey(4);
    sound.channel = 2;
    engine.pressKey(4);
    EXPECT_EQ(devices.takeMessages(),
              (std::vector<std::uint32_t>{midi::noteOn(0, 40), midi::noteOff(0, 40),
                                          midi::noteOn(2, 40)}));
    EXPECT_EQ(redKeys, std::set<int>{4});
    engine.releaseKey(4);
    EXPECT_TRUE(devices.soundingNotes().empty());
    EXPECT_TRUE(redKeys.empty());
}

TEST_F(NoteEngineTest, OverlappingChordsKeepASharedKeyRedUntilTheLastOneEnds) {
    sound.chordType = Major;
    engine.pressKey(0); // colours 0 4 7 12
    engine.pressKey(4); // colours 4 8 11 16
    engine.releaseKey(0);
    EXPECT_EQ(redKeys, (std::set<int>{4, 8, 11, 16}));
    engine.releaseKey(4);
    EXPECT_TRUE(redKeys.empty());
}

TEST_F(NoteEngineTest, ASilentReleaseIsKeptFromTheRecorder) {
    engine.pressKey(1);
    engine.releaseKey(1, ReleaseReport::Silent);
    EXPECT_EQ(reports, std::vector<KeyAction>{press(1)});
}

TEST_F(NoteEngineTest, ReleasingAllKeysStopsEverythingAndReportsAtMostTheFirstRelease) {
    sound.chordType = ChordType::Major7th;
    for (int key : {0, 5, 20, 43})
        engine.pressKey(key);
    sound.channel = 6;
    sound.chordType = Octave;
    engine.pressKey(30);
    reports.clear();

    engine.releaseAllKeys(ReleaseReport::Reported); // as the player does
    EXPECT_TRUE(devices.soundingNotes().empty());
    EXPECT_TRUE(redKeys.empty());
    EXPECT_EQ(reports, std::vector<KeyAction>{R});

    reports.clear();
    engine.releaseAllKeys(ReleaseReport::Silent); // as the stop command does
    EXPECT_TRUE(reports.empty());
}

} // namespace
