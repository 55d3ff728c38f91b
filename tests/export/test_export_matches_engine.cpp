// The exported notes are the notes the note engine sends when the player plays the same
// recording: the same messages in the same order, for every chord type and octave.
#include "core/keyboard/NoteEngine.h"
#include "core/midi/MidiOutput.h"
#include "core/recording/ExportPerformance.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiOutDevices.h"

#include <gtest/gtest.h>

#include <random>

using namespace lumeko;
using namespace lumeko::exporting;

namespace {

// Presses of random keys, often several before a release, as a performance has them, and
// a MIDI input's notes with their velocities and own releases among them.
Recording randomTake(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> key(0, 43);
    std::uniform_int_distribution<int> note(0, 127);
    std::uniform_int_distribution<int> velocity(1, 127);
    std::uniform_int_distribution<int> kind(0, 5);
    Recording take;
    for (int i = 0; i < 600; ++i) {
        switch (kind(random)) {
        case 0:
            take.push_back({0.01f, KeyAction::releaseAll()});
            break;
        case 1:
            take.push_back({0.01f, KeyAction::notePress(note(random), velocity(random))});
            break;
        case 2:
            take.push_back({0.01f, KeyAction::noteRelease(note(random))});
            break;
        default:
            take.push_back({0.01f, KeyAction::press(key(random))});
        }
    }
    return take;
}

std::vector<std::uint32_t> exportedNotes(const Recording& take, const SoundSnapshot& sound) {
    std::vector<std::uint32_t> notes;
    const auto messages = performRecording(take, sound).messages;
    for (auto it = messages.begin() + 7; it != messages.end(); ++it)
        notes.push_back(it->message);
    return notes;
}

} // namespace

TEST(ExportMatchesTheNoteEngine, ForEveryChordTypeAndOctave) {
    lumeko::testing::FakeMidiOutDevices devices;
    lumeko::testing::FakeMessageBoxes boxes;
    MidiOutput synth(devices, boxes);
    ASSERT_TRUE(synth.findMidiOutDevices());
    ASSERT_TRUE(synth.openMidiOut());
    SoundSelection selection;
    NoteEngine engine(synth, [&selection] { return selection; });

    for (int chordType = 0; chordType < chords::ChordTypeCount; ++chordType) {
        for (const int octave : {-3, 0, 3, 4}) {
            const Recording take = randomTake(unsigned(chordType * 10 + octave + 3));
            selection = {chordType % 16, octave * 12, *chords::chordTypeOf(chordType)};
            devices.clear();
            // What the player does with each event, and its closing stop command.
            for (const RecordingEvent& event : take) {
                const KeyAction& action = event.action;
                switch (action.kind) {
                case KeyAction::Kind::ReleaseAll:
                    engine.releaseAllKeys(ReleaseReport::Reported);
                    break;
                case KeyAction::Kind::Press:
                    engine.pressKey(action.key);
                    break;
                case KeyAction::Kind::NotePress:
                    engine.pressNote(action.note, action.velocity);
                    break;
                case KeyAction::Kind::NoteRelease:
                    engine.releaseNote(action.note);
                    break;
                }
            }
            engine.releaseAllKeys(ReleaseReport::Silent);
            engine.releaseInputNotes(ReleaseReport::Silent);

            SoundSnapshot sound;
            sound.selection = selection;
            sound.preset = synth.channels()[std::size_t(selection.channel)];
            ASSERT_EQ(exportedNotes(take, sound), devices.messages())
                << "chord type " << chordType << ", octave " << octave;
            EXPECT_TRUE(devices.soundingNotes().empty());
        }
    }
}
