// lumeko-vrk to-midi and to-wav, run as the real program.
#include "core/midi/ChannelSettings.h"
#include "core/recording/MidiFileExport.h"
#include "core/recording/RecordingFile.h"
#include "platform/fluidsynth/OfflineRenderer.h"
#include "platform/fluidsynth/WavFile.h"
#include "support/KeyActions.h"
#include "support/ScratchFolder.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

using namespace lumeko;
using namespace lumeko::exporting;

namespace {

// The to-wav runs that must succeed render with this system SoundFont, so it has to be installed
// at this path.
const QString SmallSoundFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
using lumeko::testing::press;
using lumeko::testing::R;

// Outcome of one run of the tool: its exit code, left at -1 until a run sets it, and everything it
// wrote to standard error.
struct ToolRun {
    int status = -1;
    QByteArray err;
};

// Starts the program built at LUMEKO_VRK with these arguments and blocks up to 60 s for it to end;
// a run that does not end fails the check but still returns whatever QProcess reports.
ToolRun vrk(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(LUMEKO_VRK), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardError()};
}

class ExportCli : public ::testing::Test, protected lumeko::testing::ScratchFolder {
protected:
    void SetUp() override { ASSERT_TRUE(writeRecordingFile(take_, recording_)); }

    const QString take_ = path("take.vrk");
    // Gaps of 0.25, 0.5, 0.125 and 0.5 s put the last event at 1.375 s: two presses, each followed
    // by a release.
    const Recording recording_{{0.25f, press(12)}, {0.5f, R}, {0.125f, press(40)}, {0.5f, R}};
};

// Builds the sound the tool should use from its option values: the octave becomes semitones (-3
// gives -36), the chord number is looked up and dereferenced, so only valid numbers may be passed,
// and the channel's default preset gets the given program.
SoundSnapshot snapshot(int chord, int octave, int program, int channel) {
    SoundSnapshot sound;
    // The number --chord takes.
    sound.selection = {channel, octave * 12, *chords::chordTypeOf(chord)};
    sound.preset = defaultChannels()[std::size_t(channel)];
    sound.preset.program = program;
    return sound;
}

} // namespace

// Each row runs the tool and compares the written file byte for byte with the same export done in
// process: no options, options as separate words, and options joined with '='.
TEST_F(ExportCli, ToMidiUsesTheStartSettingsOrTheGivenOnes) {
    const struct {
        QStringList options;
        SoundSnapshot sound;
    } rows[] = {
        // The program's start: Major 7th, octave 0, program 9 (钟琴), channel 0.
        {{}, snapshot(3, 0, 9, 0)},
        {{"--chord", "0", "--octave", "-3", "--program", "0", "--channel", "4"},
         snapshot(0, -3, 0, 4)},
        {{"--chord=10", "--octave=4", "--program=127", "--channel=15"}, snapshot(10, 4, 127, 15)},
    };
    for (const auto& row : rows) {
        // Every row writes the same name, so each run must replace the file the row before left.
        const QString out = path("take.mid");
        const ToolRun run = vrk(QStringList{"to-midi", take_, out} + row.options);
        EXPECT_EQ(run.status, 0) << run.err.constData();
        EXPECT_EQ(contents(out), standardMidiFile(performRecording(recording_, row.sound)))
            << row.options.join(' ').toStdString();
    }
}

// Bad usage ends with status 64, and an input or output that cannot be used ends with 1; either
// way the message starts with the program's name.
TEST_F(ExportCli, UsageAndFileErrorsWriteNothing) {
    const QString out = path("out.mid");
    const QString empty = path("empty.vrk");
    ASSERT_TRUE(writeRecordingFile(empty, {}));
    const struct {
        QStringList args;
        int status;
    } rows[] = {
        {{"to-midi", take_}, 64},
        {{"to-midi", take_, out, "extra"}, 64},
        {{"to-midi", take_, out, "--chord", "11"}, 64},
        {{"to-midi", take_, out, "--octave", "5"}, 64},
        {{"to-midi", take_, out, "--program", "x"}, 64},
        {{"to-midi", take_, out, "--channel", "16"}, 64},
        {{"to-midi", take_, out, "--tempo", "90"}, 64},
        {{"to-midi", path("missing.vrk"), out}, 1},
        {{"to-midi", empty, out}, 1},
        {{"to-midi", take_, path("no/folder/out.mid")}, 1},
        {{"to-wav", take_, path("out.wav"), "--soundfont", path("missing.sf2")}, 1},
    };
    // Chord 10, octave -3 to 4, program 127 and channel 15 are accepted in the test above, so
    // these rows step just past those limits, pass a non-number, or use an unknown option.
    for (const auto& row : rows) {
        const ToolRun run = vrk(row.args);
        EXPECT_EQ(run.status, row.status) << row.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("lumeko-vrk: ")) << run.err.constData();
    }
    // Only the two inputs remain: no row left an output, not even a partial one.
    EXPECT_EQ(files(), (QStringList{"empty.vrk", "take.vrk"}));
}

// Each input problem must end with status 1 and a message about that input, never one about
// writing the output.
TEST_F(ExportCli, AFaultyInputIsNamedAndNotTakenForTheOutput) {
    // Seven hours: too long for a WAV file. 80 hours: too long for a MIDI file as well.
    const QString sevenHours = path("seven-hours.vrk");
    ASSERT_TRUE(writeRecordingFile(sevenHours, {{0.1f, press(12)}, {7 * 3600.0f, R}}));
    const QString eightyHours = path("eighty-hours.vrk");
    ASSERT_TRUE(writeRecordingFile(eightyHours, {{0.1f, press(12)}, {80 * 3600.0f, R}}));
    // A few bytes that are not a usable SoundFont, so the tool fails on loading it before it
    // reaches the recording.
    const QString notASoundFont = put("broken.sf2", QByteArray("RIFF\x04\0\0\0sfbk"));
    const struct {
        QStringList args;
        QByteArray said;
    } rows[] = {
        {{"to-wav", take_, path("out.wav"), "--soundfont", notASoundFont},
         "cannot use the SoundFont " + notASoundFont.toUtf8() + ": "},
        {{"to-wav", sevenHours, path("out.wav"), "--soundfont", SmallSoundFont},
         "cannot export " + sevenHours.toUtf8() + ": "},
        {{"to-midi", eightyHours, path("out.mid")}, "cannot export " + eightyHours.toUtf8() + ": "},
    };
    for (const auto& row : rows) {
        const ToolRun run = vrk(row.args);
        EXPECT_EQ(run.status, 1) << row.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("lumeko-vrk: " + row.said)) << run.err.constData();
        EXPECT_FALSE(run.err.contains("cannot write")) << run.err.constData();
    }
    // No row leaves an out.wav or out.mid behind.
    EXPECT_EQ(files(),
              (QStringList{"broken.sf2", "eighty-hours.vrk", "seven-hours.vrk", "take.vrk"}));
}

TEST_F(ExportCli, ToWavWritesTheWholeSound) {
    const QString out = path("take.wav");
    const ToolRun run = vrk({"to-wav", take_, out, "--soundfont", SmallSoundFont});
    ASSERT_EQ(run.status, 0) << run.err.constData();
    // The last event at 1.375 s = 1320 ticks, then the tail.
    const qint64 frames = OfflineRenderer::frameAt(1320) + OfflineRenderer::TailSeconds * 44100;
    // A missing file becomes an empty array, so the size check fails instead of the test crashing.
    const QByteArray wav = contents(out).value_or(QByteArray());
    // Four bytes per frame follow the header.
    EXPECT_EQ(wav.size(), wav::HeaderSize + frames * 4);
    EXPECT_EQ(wav.left(wav::HeaderSize), wav::header(frames));
}

TEST_F(ExportCli, CtrlCEndsToWavWithoutAFile) {
    // Ten minutes of sound take some seconds to render.
    Recording longTake;
    // 600 pairs of 0.5 s gaps make 600 s, with keys cycling through 0 to 43; this replaces the
    // take SetUp wrote.
    for (int i = 0; i < 600; ++i)
        longTake.insert(longTake.end(), {{0.5f, press(i % 44)}, {0.5f, R}});
    ASSERT_TRUE(writeRecordingFile(take_, longTake));
    const QString out = path("long.wav");
    QProcess process;
    process.start(QStringLiteral(LUMEKO_VRK),
                  {"to-wav", take_, out, "--soundfont", SmallSoundFont});
    ASSERT_TRUE(process.waitForStarted());
    // After half a second the render must still be running; otherwise the interrupt below would
    // test nothing.
    QTest::qWait(500);
    ASSERT_EQ(process.state(), QProcess::Running) << "rendered before it could be interrupted";
    ::kill(pid_t(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(60000));
    // 130 is the usual 128 plus 2, the signal number of SIGINT.
    EXPECT_EQ(process.exitCode(), 130) << process.readAllStandardError().constData();
    // The unfinished long.wav must be gone.
    EXPECT_EQ(files(), QStringList{"take.vrk"});
}
