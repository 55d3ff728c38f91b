/*
 * Checks how a recording and a sound snapshot become a timed MIDI performance, and how that
 * performance becomes Standard MIDI File bytes and a written file. performRecording puts the
 * channel's seven preset messages first, at tick 0. The note messages follow at ticks taken from
 * the accumulated event times, 960 per second as 0.5 s giving 480 shows, and endTick is the last
 * event's tick. The parameterised cases compare only what follows the preset, through notesOf. The
 * later tests cover drift over long takes, the exact file bytes, the refusal of a pause too long
 * for the file, and replacing a file whole.
 */
#include "core/midi/ShortMessage.h"
#include "core/recording/ExportPerformance.h"
#include "core/recording/MidiFileExport.h"
#include "support/KeyActions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace lumeko;
using namespace lumeko::exporting;
using midi::noteOff;
using midi::noteOn;

namespace {

using chords::ChordType;
using lumeko::testing::note;
using lumeko::testing::press;
using lumeko::testing::R;

// The octave is given in whole octaves and turned into semitones; the preset is the channel's
// default one.
SoundSnapshot sound(ChordType chordType, int octave = 0, int channel = 0) {
    SoundSnapshot s;
    s.selection = {channel, octave * 12, chordType};
    s.preset = defaultChannels()[std::size_t(channel)];
    return s;
}

// The messages after the seven of the channel preset.
std::vector<TimedMessage> notesOf(const Performance& p) {
    // Relies on the seven preset messages being present; the muted case expects exactly those
    // seven and nothing after them.
    return {p.messages.begin() + 7, p.messages.end()};
}

} // namespace

// Sustain on is sent as 127, and a recording with no events ends at tick 0.
TEST(ExportPerformance, StartsWithTheChannelPresetInResendOrder) {
    SoundSnapshot s = sound(ChordType::SingleNote, 0, 5);
    s.preset.program = 50;
    s.preset.volume = 90;
    s.preset.pan = 20;
    s.preset.reverb = 30;
    s.preset.chorus = 40;
    s.preset.modulation = 5;
    s.preset.sustain = true;
    const Performance p = performRecording({}, s);
    const std::vector<TimedMessage> expected{{0, midi::programChange(5, 50)},
                                             {0, midi::controlChange(5, midi::Volume, 90)},
                                             {0, midi::controlChange(5, midi::Pan, 20)},
                                             {0, midi::controlChange(5, midi::ReverbDepth, 30)},
                                             {0, midi::controlChange(5, midi::ChorusDepth, 40)},
                                             {0, midi::controlChange(5, midi::Modulation, 5)},
                                             {0, midi::controlChange(5, midi::Sustain, 127)}};
    EXPECT_EQ(p.messages, expected);
    EXPECT_EQ(p.endTick, 0);
}

// name also becomes the instance's test name, so it must be unique and usable as one.
struct PressCase {
    const char* name;
    Recording recording;
    SoundSnapshot sound;
    std::vector<TimedMessage> notes;
};

class ExportNotes : public ::testing::TestWithParam<PressCase> {};

// Each case lists the exact note messages in order, ticks included; times add up, so a release
// 0.25 s after a press at 0.5 s lands on 720.
TEST_P(ExportNotes, SoundAsTheNoteEngineWould) {
    const PressCase& c = GetParam();
    EXPECT_EQ(notesOf(performRecording(c.recording, c.sound)), c.notes);
}

// Worked numbers for the cases: key 12 at octave 0 is note 48, key 0 at octave -3 is 0, and key 43
// at octave +4 is 36 + 43 + 48 = 127. Octave adds 12, so key 20 gives 56 and 68 and key 5 gives 41
// and 53; at 288 ticks key 5 stops before key 20. Major7th on key 0 adds 40, 43 and 47 to 36. In
// the held-at-the-end case the release at 192 ticks finds nothing sounding, and the press at 480
// is stopped at 480.
INSTANTIATE_TEST_SUITE_P(Cases, ExportNotes,
                         ::testing::Values(
                             PressCase{"MajorChordOnKey12",
                                       {{0.5f, press(12)}, {0.25f, R}},
                                       sound(ChordType::Major),
                                       {{480, noteOn(0, 48)},
                                        {480, noteOn(0, 52)},
                                        {480, noteOn(0, 55)},
                                        {480, noteOn(0, 60)},
                                        {720, noteOff(0, 48)},
                                        {720, noteOff(0, 52)},
                                        {720, noteOff(0, 55)},
                                        {720, noteOff(0, 60)}}},
                             PressCase{"SingleNoteOnChannel3AtOctaveMinus3",
                                       {{0.0f, press(0)}, {1.0f, R}},
                                       sound(ChordType::SingleNote, -3, 3),
                                       {{0, noteOn(3, 0)}, {960, noteOff(3, 0)}}},
                             // Two keys held, then one release value: every key's
                             // notes stop, key by key upwards.
                             PressCase{"ReleaseStopsEveryKeyAscending",
                                       {{0.1f, press(20)}, {0.1f, press(5)}, {0.1f, R}},
                                       sound(ChordType::Octave),
                                       {{96, noteOn(0, 56)},
                                        {96, noteOn(0, 68)},
                                        {192, noteOn(0, 41)},
                                        {192, noteOn(0, 53)},
                                        {288, noteOff(0, 41)},
                                        {288, noteOff(0, 53)},
                                        {288, noteOff(0, 56)},
                                        {288, noteOff(0, 68)}}},
                             // A key struck again ends its earlier notes before it
                             // starts again.
                             PressCase{"KeyStruckAgainEndsItsNotesFirst",
                                       {{0.0f, press(7)}, {0.5f, press(7)}, {0.5f, R}},
                                       sound(ChordType::SingleNote),
                                       {{0, noteOn(0, 43)},
                                        {480, noteOff(0, 43)},
                                        {480, noteOn(0, 43)},
                                        {960, noteOff(0, 43)}}},
                             // Key 40 at octave +4 with Major: 124 sounds, 128, 131
                             // and 136 are left out.
                             PressCase{"TonesAbove127AreLeftOut",
                                       {{0.0f, press(40)}, {0.5f, R}},
                                       sound(ChordType::Major, 4),
                                       {{0, noteOn(0, 124)}, {480, noteOff(0, 124)}}},
                             PressCase{"Key43AtOctave4IsNote127",
                                       {{0.0f, press(43)}, {0.5f, R}},
                                       sound(ChordType::SingleNote, 4),
                                       {{0, noteOn(0, 127)}, {480, noteOff(0, 127)}}},
                             // A release with nothing sounding sends nothing; a press
                             // left held at the end is released by the closing stop
                             // at the last event's time.
                             PressCase{"HeldAtTheEndStopsAtTheLastEvent",
                                       {{0.2f, R}, {0.3f, press(24)}},
                                       sound(ChordType::SingleNote),
                                       {{480, noteOn(0, 60)}, {480, noteOff(0, 60)}}},
                             // A negative gap fires at once.
                             PressCase{"NegativeGapCountsAsZero",
                                       {{0.5f, press(12)}, {-3.0f, R}},
                                       sound(ChordType::SingleNote),
                                       {{480, noteOn(0, 48)}, {480, noteOff(0, 48)}}},
                             // A MIDI input's notes: alone, with their own velocity
                             // and release, unmoved by a release of all keys; one held
                             // at the end stops with the closing stop.
                             PressCase{"InputNotesKeepTheirVelocitiesAndOwnReleases",
                                       {{0.0f, note(60, 0x30, 24)},
                                        {0.5f, note(90, 0x7F, KeyAction::NoKey)},
                                        {0.0f, press(0)},
                                        {0.5f, KeyAction::noteRelease(60)},
                                        {0.0f, R},
                                        {0.5f, note(64, 0x70, 28)}},
                                       sound(ChordType::Major7th, 0, 2),
                                       {{0, noteOn(2, 60, 0x30)},
                                        {480, noteOn(2, 90, 0x7F)},
                                        {480, noteOn(2, 36)},
                                        {480, noteOn(2, 40)},
                                        {480, noteOn(2, 43)},
                                        {480, noteOn(2, 47)},
                                        {960, noteOff(2, 60)},
                                        {960, noteOff(2, 36)},
                                        {960, noteOff(2, 40)},
                                        {960, noteOff(2, 43)},
                                        {960, noteOff(2, 47)},
                                        {1440, noteOn(2, 64, 0x70)},
                                        {1440, noteOff(2, 64)},
                                        {1440, noteOff(2, 90)}}},
                             PressCase{"MutedChannelSoundsNothing",
                                       {{0.5f, press(12)}, {0.5f, R}},
                                       [] {
                                           // Channel 0 with Major7th, but muted: no note message
                                           // may follow the preset.
                                           SoundSnapshot s = sound(ChordType::Major7th);
                                           s.preset.mute = true;
                                           return s;
                                       }(),
                                       {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Events alternate a press and a release of key 12 every 0.123 s; the float gap is widened to
// double before multiplying, so the expectations use the stored value, not 0.123 exactly.
TEST(ExportPerformance, TicksFollowTheAccumulatedTimeWithoutDrift) {
    // 0.123 s is 118.08 ticks: rounding each gap on its own would lose 8 000 ticks here.
    constexpr int Events = 100000;
    Recording recording;
    for (int i = 0; i < Events; ++i)
        recording.push_back({0.123f, i % 2 == 0 ? press(12) : R});
    const Performance p = performRecording(recording, sound(ChordType::SingleNote));
    const double exactSeconds = double(0.123f) * Events;
    // endTick must equal the total rounded once, not a sum of rounded gaps.
    EXPECT_EQ(p.endTick, std::llround(exactSeconds * TicksPerSecond));
    const auto notes = notesOf(p);
    // Single notes give one message per event: a note-on for each press and a note-off for each
    // release.
    ASSERT_EQ(notes.size(), std::size_t(Events));
    // Every 997th event is checked against its own accumulated time rounded once, with event i
    // lying (i + 1) gaps in.
    for (int i = 0; i < Events; i += 997)
        EXPECT_EQ(notes[std::size_t(i)].tick,
                  std::llround(double(0.123f) * (i + 1) * TicksPerSecond))
            << "event " << i;
}

TEST(StandardMidiFile, BytesOfAShortPerformance) {
    // The messages are built by hand so that only the file encoding is under test.
    Performance p;
    p.messages = {{0, midi::programChange(2, 9)},
                  {0, midi::controlChange(2, midi::Volume, 100)},
                  {200, noteOn(2, 60)},
                  {200 + 0x4000, noteOff(2, 60)}};
    p.endTick = 200 + 0x4000;
    // Header: format 0, one track, 480 ticks per quarter note; the track is 29 bytes.
    const QByteArray expected = QByteArray::fromHex("4d546864 00000006 0000 0001 01e0"
                                                    "4d54726b 0000001d"
                                                    "00 ff5103 07a120" // tempo 500000 us
                                                    "00 c209"
                                                    "00 b20764"
                                                    "8148 923c64"   // 200 ticks later
                                                    "818000 823c00" // 16384 ticks later
                                                    "00 ff2f00");
    // Comparing hex text shows which byte differs when the check fails.
    EXPECT_EQ(standardMidiFile(p).toHex(' '), expected.toHex(' '));
}

// A single press after twice the largest delta the file can hold cannot be written: the problem is
// reported, and writing fails with a message and leaves no file.
TEST(StandardMidiFile, TooLongAPauseIsRefused) {
    Performance p = performRecording({{float(MaxDeltaTicks) / TicksPerSecond * 2, press(0)}},
                                     sound(ChordType::SingleNote));
    EXPECT_TRUE(midiFileProblem(p).has_value());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.mid"));
    QString error;
    EXPECT_FALSE(writeMidiFile(path, p, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    // 77 hours, 266,112,000 ticks at 960 per second, still fits, while the 80-hour take in the
    // tool test is refused.
    EXPECT_FALSE(
        midiFileProblem(performRecording({{77.0f * 3600, press(0)}}, sound(ChordType::SingleNote)))
            .has_value());
}

// An older file longer than the export must not leave any of its bytes behind.
TEST(StandardMidiFile, WriteReplacesAFileWholeAndFailsCleanly) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("take.mid"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older, longer file that must be replaced whole");
    }
    const Performance p =
        performRecording({{0.5f, press(12)}, {0.5f, R}}, sound(ChordType::Major7th));
    QString error;
    ASSERT_TRUE(writeMidiFile(path, p, &error)) << error.toStdString();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // What is read back equals exactly the bytes standardMidiFile gives, with none of the older
    // text left.
    EXPECT_EQ(written.readAll(), standardMidiFile(p));

    // A write into a folder that does not exist fails with a message.
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/take.mid"));
    EXPECT_FALSE(writeMidiFile(missingFolder, p, &error));
    EXPECT_FALSE(error.isEmpty());
    // Hidden files are included so a leftover temporary file would be seen; only the earlier
    // take.mid is there.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"take.mid"});
}
