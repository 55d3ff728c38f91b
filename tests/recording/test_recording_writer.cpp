/*
 * Checks the writer and the GBK converter. The writer tests cover exact bytes for worked takes,
 * the layout of a single cell, refusal of events that cannot be written, and how takes holding
 * MIDI input notes are reduced to presses and releases. writtenBytes saves into a temporary folder
 * and reads the bytes back. Expected output is built from hand-spelled GBK constants.
 */
#include "RecordingTestSupport.h"

#include "core/recording/GbkText.h"
#include "core/recording/RecordingFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumeko {
namespace {

using testing::gbkBytes;
using testing::note;
using testing::noteOff;
using testing::press;
using testing::R;

// GBK spelled out byte by byte, so that these tests do not trust the converter they test.
const QByteArray HeaderBytes("\xc7\xd9\xbc\xfc\xb1\xb6\xca\xfd:1\r\n"); // 琴键倍数:1
// A macro rather than a QByteArray so it can be joined to neighbouring string literals at compile
// time.
#define RELEASE "\xcc\xa7\xc6\xf0"                                      // 抬起

// The file is read before dir is destroyed. QTemporaryDir removes its folder, file included, when
// it goes out of scope.
QByteArray writtenBytes(const Recording& events) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("take.vrk"));
    QString error;
    EXPECT_TRUE(writeRecordingFile(path, events, &error)) << error.toStdString();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(GbkText, ConverterIsPresentAndEncodesTheFileWords) {
    // Without it no recording file can be read or written: fail loudly.
    ASSERT_TRUE(gbk::encode(u"").has_value()) << gbk::unavailableReason().toStdString();
    // chopped(2) removes the header's CR LF, leaving just the encoded words.
    EXPECT_EQ(gbk::encode(u"琴键倍数:1 抬起"), QByteArray(HeaderBytes.chopped(2) + " " RELEASE));
    EXPECT_EQ(gbk::decode(QByteArray(RELEASE "|")), QStringLiteral("抬起|"));
    // Invalid bytes become replacement characters and never swallow a line end.
    EXPECT_EQ(gbk::decode(QByteArray("\x81\n\x81\r\n")), QStringLiteral("\uFFFD\n\uFFFD\r\n"));
}

// Each cell is the gap to three decimals, " , ", the name padded with spaces (抬起 taking four
// columns), and " | ". Four cells fill a line, and each line ends with CR LF, so six events make
// one full line and one line of two cells.
TEST(RecordingWriter, WorkedExampleByteForByte) {
    const Recording events = {{0.1f, press(0)}, {0.35f, R},         {0.2f, press(27)},
                              {0.5f, R},        {2.25f, press(12)}, {0.3f, R}};
    EXPECT_EQ(writtenBytes(events), HeaderBytes + "0.100 , C    | 0.350 , " RELEASE
                                                  " | 0.200 , #d1  | 0.500 , " RELEASE " | \r\n"
                                                  "2.250 , c    | 0.300 , " RELEASE " | \r\n");
}

// An empty take still gets an empty line after the header. A take that exactly fills its last line
// is followed by one more empty line.
TEST(RecordingWriter, EmptyAndFullLastLine) {
    EXPECT_EQ(writtenBytes({}), HeaderBytes + "\r\n");
    const Recording four = {{0.1f, press(0)}, {0.2f, press(2)}, {0.3f, press(4)}, {0.4f, R}};
    EXPECT_EQ(writtenBytes(four),
              HeaderBytes + "0.100 , C    | 0.200 , D    | 0.300 , E    | 0.400 , " RELEASE
                            " | \r\n\r\n");
}

struct CellRow {
    float gap;
    KeyAction action;
    const char* cell; // UTF-8
};

class RecordingWriterCell : public ::testing::TestWithParam<CellRow> {};

TEST_P(RecordingWriterCell, FormatsGapAndPadsName) {
    const auto& row = GetParam();
    EXPECT_EQ(recordingFileText({{row.gap, row.action}}), QStringLiteral("琴键倍数:1\r\n") +
                                                              QString::fromUtf8(row.cell) +
                                                              QStringLiteral("\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Cells, RecordingWriterCell,
                         ::testing::Values(CellRow{0.1f, press(0), "0.100 , C    | "},
                                           CellRow{0.0f, press(1), "0.000 , #C   | "},
                                           CellRow{12.5f, press(24), "12.500 , c1   | "},
                                           CellRow{9.9996f, press(27), "10.000 , #d1  | "},
                                           CellRow{0.0625f, press(42), "0.063 , #f2  | "},
                                           CellRow{0.0004f, press(43), "0.000 , g2   | "},
                                           CellRow{-0.25f, press(12), "-0.250 , c    | "},
                                           CellRow{-0.0004f, press(12), "0.000 , c    | "},
                                           CellRow{1234.5678f, R, "1234.568 , 抬起 | "}));

// Key 44, key -1, an infinite gap and a NaN gap are each refused with a reason. The first take is
// refused even though its first event is valid, and no file may exist afterwards.
TEST(RecordingWriter, RefusesEventsWithoutNameOrFiniteGap) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.vrk"));
    for (const Recording& bad :
         {Recording{{0.1f, press(0)}, {0.1f, press(44)}}, Recording{{0.1f, press(-1)}},
          Recording{{std::numeric_limits<float>::infinity(), press(3)}},
          Recording{{std::numeric_limits<float>::quiet_NaN(), press(3)}}}) {
        QString error;
        EXPECT_FALSE(writeRecordingFile(path, bad, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFile::exists(path));
    }
}

struct InputNotesRow {
    const char* name;
    Recording take;
    Recording kept;
};

TEST(RecordingWriter, KeepsOfAMidiInputsNotesTheirKeysAndTheReleasesOfAllNotes) {
    constexpr int NoKey = KeyAction::NoKey;
    const std::vector<InputNotesRow> rows = {
        {"single notes, each released before the next: a press and a release each",
         {{0.1f, note(60, 0x30, 24)},
          {0.2f, noteOff(60)},
          {0.3f, note(64, 0x70, 28)},
          {0.2f, noteOff(64)}},
         {{0.1f, press(24)}, {0.2f, R}, {0.3f, press(28)}, {0.2f, R}}},
        {"overlapping notes: one release once the last is up, so none is cut short",
         {{0.1f, note(60, 0x30, 24)},
          {0.2f, note(64, 0x7F, 28)},
          {0.3f, noteOff(60)},
          {0.4f, noteOff(64)}},
         {{0.1f, press(24)}, {0.2f, press(28)}, {0.7f, R}}},
        {"notes off the keys are left out, their gaps go to the next event kept",
         {{0.1f, note(20, 0x40, NoKey)},
          {0.2f, note(60, 0x40, 24)},
          {0.3f, noteOff(20)},
          {0.4f, noteOff(60)},
          {0.5f, note(100, 0x40, NoKey)},
          {0.25f, noteOff(100)},
          {0.5f, press(3)},
          {0.1f, R}},
         {{0.3f, press(24)}, {0.7f, R}, {1.25f, press(3)}, {0.1f, R}}},
        {"a release of all keys in between: the notes' later release adds none",
         {{0.1f, note(60, 0x40, 24)}, {0.2f, R}, {0.3f, noteOff(60)}},
         {{0.1f, press(24)}, {0.2f, R}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(holdsInputNotes(row.take));
        EXPECT_TRUE(testing::sameEvents(fileEventsOf(row.take), row.kept, 1e-6));
        // Writing the raw take must give the same text as writing its reduced form.
        EXPECT_EQ(recordingFileText(row.take), recordingFileText(row.kept));
    }
    // A take of plain presses and releases holds no input notes.
    EXPECT_FALSE(holdsInputNotes({{0.1f, press(3)}, {0.1f, R}}));
}

} // namespace
} // namespace lumeko
