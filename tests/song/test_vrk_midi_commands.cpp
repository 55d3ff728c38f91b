/*
 * Runs the vrk command-line tool, at the path given by LUMEKO_VRK, as a child process and checks
 * its text output, its exit status and the recordings it writes. The parts command prints one
 * tab-separated line a part; from-midi fits the proposed or chosen part onto the keys, writes a
 * recording and prints its counts; events prints a recording back, which is how the tests read the
 * written file.
 */
#include "MidiBytes.h"

#include "support/ScratchFolder.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace lumeko {
namespace {

using namespace testing::smf;

struct ToolRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun vrk(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(LUMEKO_VRK), args);
    // Closing the tool's input at once means any read of standard input sees its end instead of
    // waiting.
    process.closeWriteChannel();
    // Waits up to 30 seconds; a hang fails this check, and the run's output is still read.
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A conductor track at 60 bpm, a melody for the flute with a chord, drums.
QByteArray song() {
    // Division 4 ticks a beat at a tempo of 1,000,000 µs a beat, so a tick is a quarter second: 72
    // lasts 4 ticks (1 s), the 60–64 chord 2 ticks, then a 2-tick rest and 108 for 1 tick.
    return header(1, 3, 4) + track(tempo(0, 1000000) + endOfTrack()) +
           track(meta(0, 0x03, "Melody\tline") + event(0, {0xc0, 73}) + on(0, 0, 72) +
                 off(4, 0, 72) + on(0, 0, 60) + on(0, 0, 64) + off(2, 0, 60) + off(0, 0, 64) +
                 on(2, 0, 108) + off(1, 0, 108) + endOfTrack()) +
           track(on(0, 9, 36) + off(1, 9, 36) + endOfTrack());
}

class VrkMidiCommands : public ::testing::Test, protected testing::ScratchFolder {};

TEST_F(VrkMidiCommands, PartsListsOneLineAPart) {
    const ToolRun run = vrk({QStringLiteral("parts"), put("song.mid", song())});
    EXPECT_EQ(run.status, 0) << run.err.constData();
    // Channels print from 1, so channel 0 shows as 1 and the drums' 9 as 10; the tab in the track
    // name comes out as a space, keeping the columns; the melody spans 60 to 108 with the chord as
    // two at once.
    EXPECT_EQ(
        QString::fromUtf8(run.out),
        QStringLiteral("part\ttrack\tchannel\tinstrument\tnotes\tlowest\thighest\tat once\tuse\n"
                       "1\tMelody line\t1\t长笛\t4\t60\t108\t2\tkeys\n"
                       "2\t\t10\t打击\t1\t36\t36\t1\taccompaniment\n"));
}

TEST_F(VrkMidiCommands, FromMidiTakesTheProposedPartNotTheFirst) {
    // The first part has one note, the second two: the window proposes the second, and so
    // does from-midi.
    const QByteArray twoParts = singleTrack(on(0, 0, 60) + off(4, 0, 60) + on(0, 1, 64) +
                                            off(2, 1, 64) + on(0, 1, 67) + off(2, 1, 67));
    const ToolRun run =
        vrk({QStringLiteral("from-midi"), put("two.mid", twoParts), path("two.vrk")});
    ASSERT_EQ(run.status, 0) << run.err.constData();
    EXPECT_TRUE(run.out.startsWith("part 2, ")) << run.out.constData();
}

TEST_F(VrkMidiCommands, FromMidiWritesTheProposedPartForTheKeys) {
    const QString recording = path("song.vrk");
    const ToolRun run = vrk({QStringLiteral("from-midi"), put("song.mid", song()), recording});
    ASSERT_EQ(run.status, 0) << run.err.constData();
    // Octaves 0, 1 and 2 each put three notes on keys; 0 is nearest: 72 → key 36, 60 → 24,
    // 64 → 28, 108 → 72, folded by three octaves to 36.
    EXPECT_EQ(run.out, "part 1, octave 0: 4 notes on keys, 1 moved by octaves, 0 left out outside "
                       "the keys, 0 left out under the top note\n");
    // Times are gaps in seconds: 1 s for 72, the chord's keys 24 and 28 for 0.5 s, a 0.5 s rest
    // before 108 on key 36, then 0.25 s for it.
    EXPECT_EQ(vrk({QStringLiteral("events"), recording}).out,
              "0.000000 36\n1.000000 9999\n0.000000 24\n0.000000 28\n0.500000 9999\n"
              "0.500000 36\n0.250000 9999\n");
}

TEST_F(VrkMidiCommands, FromMidiOptions) {
    const QString midi = put("song.mid", song());
    const QString recording = path("song.vrk");
    // --drop leaves 108 out instead of folding it, --top-note keeps only 64 of the chord, and
    // --tempo 200 halves every gap: 1 s becomes 0.5 s and the chord's 0.5 s becomes 0.25 s.
    const ToolRun run = vrk({QStringLiteral("from-midi"), midi, recording, QStringLiteral("--part"),
                             QStringLiteral("1"), QStringLiteral("--octave"), QStringLiteral("0"),
                             QStringLiteral("--drop"), QStringLiteral("--top-note"),
                             QStringLiteral("--tempo"), QStringLiteral("200")});
    ASSERT_EQ(run.status, 0) << run.err.constData();
    EXPECT_EQ(run.out, "part 1, octave 0: 2 notes on keys, 0 moved by octaves, 1 left out outside "
                       "the keys, 1 left out under the top note\n");
    EXPECT_EQ(vrk({QStringLiteral("events"), recording}).out,
              "0.000000 36\n0.500000 9999\n0.000000 28\n0.250000 9999\n");
}

TEST_F(VrkMidiCommands, ExitStatuses) {
    const QString midi = put("song.mid", song());
    const QString out = path("out.vrk");
    struct Row {
        QStringList args;
        int status;
        const char* message;
    };
    // Argument errors end with status 64; files that cannot be read or parsed, or that hold no
    // keyboard part, end with 1. Each message is looked for in standard error.
    const std::vector<Row> rows = {
        {{QStringLiteral("parts")}, 64, "give one MIDI FILE"},
        {{QStringLiteral("from-midi"), midi}, 64, "give the MIDI FILE and the OUT file"},
        {{QStringLiteral("from-midi"), midi, out, QStringLiteral("--octave"), QStringLiteral("5")},
         64,
         "--octave takes a whole number from -3 to 4, not 5"},
        {{QStringLiteral("from-midi"), midi, out, QStringLiteral("--tempo"), QStringLiteral("5")},
         64,
         "--tempo takes a whole number from 10 to 1000, not 5"},
        {{QStringLiteral("from-midi"), midi, out, QStringLiteral("--speed")}, 64, "speed"},
        {{QStringLiteral("from-midi"), midi, out, QStringLiteral("--part"), QStringLiteral("3")},
         64,
         "has no part 3"},
        {{QStringLiteral("from-midi"), midi, out, QStringLiteral("--part"), QStringLiteral("2")},
         64,
         "part 2 is percussion"},
        {{QStringLiteral("parts"), put("bad.mid", "MThd")}, 1, "不是有效的MIDI文件："},
        {{QStringLiteral("from-midi"), put("bad.mid", "MThd"), out}, 1, "不是有效的MIDI文件："},
        {{QStringLiteral("parts"), path("missing.mid")}, 1, "cannot read"},
        {{QStringLiteral("from-midi"), put("drums.mid", singleTrack(on(0, 9, 36))), out},
         1,
         "has no part to play on the keys"},
    };
    for (const auto& row : rows) {
        const ToolRun run = vrk(row.args);
        EXPECT_EQ(run.status, row.status) << row.args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(row.message)))
            << run.err.constData();
    }
    // No row, all of them failing, leaves an output file behind.
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
} // namespace lumeko
