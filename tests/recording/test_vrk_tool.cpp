/*
 * Runs the real lumeko-vrk program as a child process and checks its exit status, standard output,
 * standard error and the files it leaves in a scratch folder. The events command prints a file's
 * events one per line as a wait in seconds and a number, with 9999 standing where a key is
 * released. The write command reads such lines from standard input and saves them as a recording
 * file, and the two commands round-trip. The statuses seen are 0 on success, 1 for file problems,
 * 2 for a malformed input line and 64 for wrong usage.
 */
#include "RecordingTestSupport.h"

#include "core/recording/RecordingFile.h"
#include "support/ScratchFolder.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace lumeko {
namespace {

using testing::gbkBytes;

// Runs the real lumeko-vrk program.
struct ToolRun {
    // Holds -1 only until it is filled from the process's exit code.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Writes all of the input and then closes the write channel so the program sees end of input. A
// run that has not finished after 30 seconds counts as a test failure, but whatever code and
// output exist are still returned.
ToolRun vrk(const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(LUMEKO_VRK), args);
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// ScratchFolder supplies put, path and contents, which the tests use to make input files and read
// results.
class VrkTool : public ::testing::Test, protected testing::ScratchFolder {};

// Each line is the wait before its event. With a 0.5 second beat and a ratio of 0.8, note 1 of one
// beat is pressed after 0.5, held 0.4 and followed by 0.1 of silence. The rest 0 gives releases
// only, 5+ of two beats is held for 0.8, and #4- of half a beat is held for 0.2 with 0.05 after
// it.
TEST_F(VrkTool, EventsPrintsWhatTheReaderMakesOfAScore) {
    const QString score =
        put("score.vrk", gbkBytes(QStringLiteral("简谱倍数:0.5\r\n音符比例:0.8\r\n音符最长:2\r\n"
                                                 "1,1|2,1|0,1|5+,2|#4-,0.5")));
    const ToolRun run = vrk({QStringLiteral("events"), score});
    EXPECT_EQ(run.status, 0) << run.err.constData();
    EXPECT_EQ(run.out, "0.500000 12\n0.400000 9999\n0.100000 14\n0.400000 9999\n"
                       "0.100000 9999\n0.400000 9999\n0.100000 31\n0.800000 9999\n"
                       "0.200000 6\n0.200000 9999\n0.050000 9999\n");
}

// The input mixes CRLF endings, leading spaces, tabs, trailing blanks, an empty line and ".5". The
// saved file writes every wait with three decimals and names each key as the recorder does.
TEST_F(VrkTool, WriteSavesAsTheRecorderDoesAndRoundTrips) {
    const QString take = path("take.vrk");
    const ToolRun run = vrk({QStringLiteral("write"), take},
                            "0.1 0\r\n  0.35\t9999 \n\n0.200000 27\n.5 9999\n2.25 12\n0.3 9999");
    ASSERT_EQ(run.status, 0) << run.err.constData();
    EXPECT_EQ(contents(take),
              gbkBytes(QStringLiteral("琴键倍数:1\r\n0.100 , C    | 0.350 , 抬起 | 0.200 , #d1  | "
                                      "0.500 , 抬起 | \r\n2.250 , c    | 0.300 , 抬起 | \r\n")));

    // Feeding the events output back into write must give a byte-identical file.
    const ToolRun events = vrk({QStringLiteral("events"), take});
    const QString copy = path("copy.vrk");
    ASSERT_EQ(vrk({QStringLiteral("write"), copy}, events.out).status, 0);
    EXPECT_EQ(contents(copy), contents(take));
}

TEST_F(VrkTool, MalformedLineNamesItAndLeavesTheFileAlone) {
    const QByteArray old = gbkBytes(QStringLiteral("琴键倍数:1\r\n\r\n"));
    const QString target = put("old.vrk", old);
    for (const char* bad :
         {"x 3", "0.1", "0.1 44", "0.1 -1", "0.1 5 6", "1e3 5", "nan 5", "inf 5", "0.1 5.0",
          "0,1 5", "1000000000000000000000000000000000000000 5", "-1.0 14", "-0 14", "-.5 9999"}) {
        const ToolRun run =
            vrk({QStringLiteral("write"), target}, QByteArray("0.1 5\n\n") + bad + "\n0.2 6\n");
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_TRUE(run.err.contains("line 3")) << bad << ": " << run.err.constData();
        EXPECT_EQ(contents(target), old) << bad;
    }
}

// File errors exit with 1 and name the file, an empty file prints nothing and succeeds, and bad
// arguments exit with 64 and a usage text.
TEST_F(VrkTool, FileProblemsAndUsage) {
    const QString missing = path("missing.vrk");
    ToolRun run = vrk({QStringLiteral("events"), missing});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("missing.vrk")) << run.err.constData();
    EXPECT_TRUE(run.out.isEmpty());

    run = vrk({QStringLiteral("write"), path("no/such/folder.vrk")}, "0.1 5\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.err.isEmpty());

    // A file above the size limit is refused by name.
    run = vrk({QStringLiteral("events"),
               put("big.vrk", QByteArray(int(MaxRecordingFileBytes) + 1, '|'))});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("big.vrk")) << run.err.constData();
    EXPECT_TRUE(run.err.contains("16 MB")) << run.err.constData();

    run = vrk({QStringLiteral("events"), put("empty.vrk", {})});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.isEmpty());

    for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("events")},
                                    QStringList{QStringLiteral("play"), missing}}) {
        run = vrk(args);
        EXPECT_EQ(run.status, 64) << args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("Usage:"));
    }
}

} // namespace
} // namespace lumeko
