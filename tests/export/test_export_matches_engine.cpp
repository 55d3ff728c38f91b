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

// Presses of random keys, often several before a release, as a performance has them.
Recording randomTake(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> key(0, 43);
    std::uniform_int_distribution<int> kind(0, 2);
    Recording take;
    for (int i = 0; i < 600; ++i)
        take.push_back({0.01f, kind(random) == 0 ? ReleaseAllKeys : key(random)});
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
    NoteEngine engine(synth);

    for (int chordType = 0; chordType <= 10; ++chordType) {
        for (const int octave : {-3, 0, 3, 4}) {
            const Recording take = randomTake(unsigned(chordType * 10 + octave + 3));
            engine.setChordType(chordType);
            engine.setOctaveOffset(octave * 12);
            engine.setCurChannel(chordType % 16);
            devices.clear();
            // What the player does with each event, and its closing stop command.
            for (const RecordingEvent& event : take) {
                if (event.key == ReleaseAllKeys)
                    engine.releaseAllKeys(ReleaseReport::Reported);
                else
                    engine.pressKey(event.key);
            }
            engine.releaseAllKeys(ReleaseReport::Silent);

            SoundSnapshot sound;
            sound.chordType = chordType;
            sound.octaveOffset = octave * 12;
            sound.channel = chordType % 16;
            sound.preset = synth.channels()[std::size_t(sound.channel)];
            ASSERT_EQ(exportedNotes(take, sound), devices.messages())
                << "chord type " << chordType << ", octave " << octave;
            EXPECT_TRUE(devices.soundingNotes().empty());
        }
    }
}
