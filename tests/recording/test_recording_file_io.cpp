/*
 * Exercises the on-disk side of recording files through a fixture with a scratch folder. It covers
 * round trips of seeded random takes, a numbered score saved back as note names, paths that cannot
 * be read, and hostile or oversized input. It also checks the line limit when a read splits a
 * line, and saves that fail or succeed under a size limit or restricted permissions.
 * randomRecording makes every take repeatable from its seed. The put, path, contents and
 * folderPath helpers build each case's files and read them back.
 */
#include "FileSystemLimits.h"
#include "RecordingTestSupport.h"

#include "core/recording/RecordingFile.h"
#include "support/ScratchFolder.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <tuple>

namespace lumeko {
namespace {

using testing::gbkBytes;
using testing::press;
using testing::R;
using testing::sameEvents;

class RecordingFileIo : public ::testing::Test, protected testing::ScratchFolder {
protected:
    // Roughly one event in six (bounded(6) == 0) is a release. Each other event presses a key from
    // 0 to 43, and gaps fall uniformly in [0, 20) seconds.
    static Recording randomRecording(QRandomGenerator& random, int count) {
        Recording events;
        for (int i = 0; i < count; ++i) {
            const KeyAction action = random.bounded(6) == 0 ? R : press(random.bounded(44));
            events.push_back({static_cast<float>(random.generateDouble() * 20.0), action});
        }
        return events;
    }
};

// Seeds 1, 2 and 3 give takes of 1001, 1002 and 1003 events, so each run sees the same events.
TEST_F(RecordingFileIo, RandomRecordingsRoundTripToTheThousandth) {
    for (const quint32 seed : {1u, 2u, 3u}) {
        QRandomGenerator random(seed);
        const Recording events = randomRecording(random, 1000 + static_cast<int>(seed));
        const QString p = path("take.vrk");
        ASSERT_TRUE(writeRecordingFile(p, events));
        const auto back = readRecordingFile(p);
        ASSERT_TRUE(back.has_value());
        // The writer keeps three decimals, so each gap may move by up to half a thousandth, and
        // 2e-6 more absorbs float rounding.
        EXPECT_TRUE(sameEvents(*back, events, 0.0005 + 2e-6)) << "seed " << seed;
        // What was read back writes the very same bytes.
        const auto first = contents(p);
        ASSERT_TRUE(first.has_value());
        ASSERT_TRUE(writeRecordingFile(p, *back));
        // A second write of the read-back events must match byte for byte. Values already rounded
        // to thousandths must round to themselves.
        EXPECT_EQ(contents(p), first) << "seed " << seed;
    }
}

TEST_F(RecordingFileIo, NumberedScoreSavedAsNoteNamesReadsBackTheSame) {
    const auto score = readRecordingFile(
        put("score.vrk",
            gbkBytes(QStringLiteral(
                "简谱倍数:0.5\r\n音符比例:0.8\r\n音符最长:2\r\n1,1|2,1|0,1|5+,2|#4-,0.5"))));
    ASSERT_TRUE(score.has_value());
    // The score expands to 11 events, matching the worked_example row of the reader tests.
    ASSERT_EQ(score->size(), 11u);
    // The numbered score is written in the note-name form. Its gaps, such as 0.05, survive three
    // decimals, so a tolerance of 0.0005 is enough.
    ASSERT_TRUE(writeRecordingFile(path("saved.vrk"), *score));
    const auto saved = readRecordingFile(path("saved.vrk"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(sameEvents(*saved, *score, 0.0005));
}

TEST_F(RecordingFileIo, UnreadablePathsGiveNoResultAndAReason) {
    // A named pipe gives a path that exists but is not a regular file.
    ASSERT_EQ(::mkfifo(path("pipe.vrk").toLocal8Bit().constData(), 0600), 0);
    // A missing file, the folder itself and the pipe must each yield Unreadable and a non-empty
    // reason.
    for (const QString& p : {path("missing.vrk"), folderPath(), path("pipe.vrk")}) {
        RecordingReadError error;
        EXPECT_FALSE(readRecordingFile(p, &error).has_value()) << p.toStdString();
        EXPECT_EQ(error.kind, RecordingReadError::Kind::Unreadable) << p.toStdString();
        EXPECT_FALSE(error.reason.isEmpty()) << p.toStdString();
    }
}

TEST_F(RecordingFileIo, HostileFilesAreReadAsFarAsTheyGo) {
    QRandomGenerator random(7);
    // One mebibyte of seeded random bytes. The reader must still return a result, even if it holds
    // no events.
    QByteArray junk(1 << 20, '\0');
    for (char& c : junk)
        c = static_cast<char>(random.bounded(256));
    EXPECT_TRUE(readRecordingFile(put("junk.vrk", junk)).has_value());

    // One line of 10 MB: many items, and one number too long to be a gap.
    const QByteArray items = QByteArray("0.5,C|").repeated((10 << 20) / 6);
    const auto many = readRecordingFile(put("items.vrk", items));
    ASSERT_TRUE(many.has_value());
    // (10 << 20) / 6 = 1747626 whole copies of the six-byte item "0.5,C|", each giving one event.
    EXPECT_EQ(many->size(), static_cast<std::size_t>((10 << 20) / 6));
    const auto huge = readRecordingFile(put("digits.vrk", QByteArray(10 << 20, '9') + ",C|1,D"));
    ASSERT_TRUE(huge.has_value());
    // The item made of ten mebibytes of nines is dropped. Only "1,D" remains, which is key 2 after
    // a gap of 1.
    EXPECT_TRUE(sameEvents(*huge, {{1.0f, press(2)}}));

    // 200000 lines: the reader stops after line 99999.
    const auto lines =
        readRecordingFile(put("lines.vrk", QByteArray("0.01,E\r\n").repeated(200000)));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->size(), static_cast<std::size_t>(MaxRecordingFileLines));

    // Bytes that are not GBK spoil only the item they stand in.
    const auto invalid = readRecordingFile(
        put("invalid.vrk", QByteArray("0.5,C|0.5,\x81\x20\x81|0.5,\xff|0.25,D\x81\r\n0.5,E")));
    ASSERT_TRUE(invalid.has_value());
    // Item by item: "0.5,C" gives key 0. The item with \x81\x20\x81, the one with \xff and
    // "0.25,D\x81" are each dropped. The line end after \x81 still ends the line, so "0.5,E" on
    // line two gives key 4.
    EXPECT_TRUE(sameEvents(*invalid, {{0.5f, press(0)}, {0.5f, press(4)}}));
}

// The reader takes a file a mebibyte at a time and keeps only the bytes up to line 99999;
// lines that a read cuts in two count once, as they do in the whole text.
TEST_F(RecordingFileIo, LinesCutByAReadCountOnce) {
    // Each row's first line puts a line end at or across the first read boundary. "cr_lf" splits
    // CR and LF, and "lone_cr" ends the chunk with a CR followed by a separate CR LF.
    // "line_across" spans the boundary, and "lf" starts the next read with LF.
    constexpr int ReadSize = 1 << 20;
    struct Row {
        const char* name;
        QByteArray firstLine; // ends a line whose end a read cuts
    };
    const Row rows[] = {
        {"cr_lf_across_the_cut", QByteArray(ReadSize - 1, 'x') + "\r\n"},
        {"lone_cr_before_the_cut", QByteArray(ReadSize - 1, 'x') + "\r"},
        {"line_across_the_cut", QByteArray(ReadSize + 10, 'x') + "\r\n"},
        {"lf_across_the_cut", QByteArray(ReadSize, 'x') + "\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // C on line 99999, the last one read; D on the line after it.
        const QByteArray bytes = row.firstLine +
                                 QByteArray("\r\n").repeated(MaxRecordingFileLines - 2) +
                                 "0.5,C\r\n0.5,D\r\n";
        const auto events = readRecordingFile(put("cut.vrk", bytes));
        ASSERT_TRUE(events.has_value());
        // Each firstLine ends exactly one line, and MaxRecordingFileLines - 2 blank lines follow
        // it. That puts C on the last counted line, so a line end counted twice would push C out,
        // and one missed would let D in.
        EXPECT_TRUE(sameEvents(*events, {{0.5f, press(0)}}));
    }
}

TEST_F(RecordingFileIo, FilesUpToTheLimitAreReadAndLargerOnesRefused) {
    // Bars only, just under the limit: no event, and no memory for events never made.
    const QString bars = put("bars.vrk", QByteArray(int(MaxRecordingFileBytes), '|'));
    const auto none = readRecordingFile(bars);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());

    // 200 MB of bars and a 300 MB line are refused from their size, unread.
    for (const auto& [name, size, fill] : {std::tuple{"bars-200MB.vrk", qint64(200) << 20, '|'},
                                           std::tuple{"line-300MB.vrk", qint64(300) << 20, '9'}}) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written in one-mebibyte blocks so the test never holds hundreds of megabytes in memory.
        const QByteArray block(1 << 20, fill);
        for (qint64 written = 0; written < size; written += block.size())
            ASSERT_EQ(file.write(block), block.size());
        file.close();
        RecordingReadError error;
        EXPECT_FALSE(readRecordingFile(path(name), &error).has_value()) << name;
        EXPECT_EQ(error.kind, RecordingReadError::Kind::TooLarge) << name;
        // The reason must state the limit as text.
        EXPECT_TRUE(error.reason.contains(QStringLiteral("16 MB"))) << name;
        // Removed at once so the large files do not stay in the scratch folder.
        QFile::remove(path(name));
    }
}

TEST_F(RecordingFileIo, FailedSaveKeepsTheOldFileAndSaysWhy) {
    const QByteArray old = gbkBytes(QStringLiteral("琴键倍数:1\r\n0.100 , C    | \r\n"));
    const QString target = put("old.vrk", old);
    QRandomGenerator random(11);
    // 5000 cells of about fifteen bytes each go far past the 4096-byte limit set below.
    const Recording longTake = randomRecording(random, 5000);

    {
        // The disk fills up in the middle of the write.
        testing::FileSizeLimit limit(4096);
        QString error;
        EXPECT_FALSE(writeRecordingFile(target, longTake, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // After the failed write, the target must still hold exactly its old bytes.
    EXPECT_EQ(contents(target), old);

    // A read-only file in a read-only folder: neither a temporary file nor the file itself
    // can be written.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Both the target and its folder lose write permission, so no path to writing is left open.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(folderPath(), readOnly));
    {
        testing::FilePermissionsEnforced enforced;
        QString error;
        EXPECT_FALSE(writeRecordingFile(target, longTake, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // Write permission comes back before the folder is listed and cleaned up.
    QFile::setPermissions(folderPath(), writable);
    EXPECT_EQ(contents(target), old);
    // Only old.vrk may remain: a failed save must not leave a temporary file behind.
    EXPECT_EQ(QDir(folderPath()).entryList(QDir::Files).size(), 1) << "a temporary file was left";
}

// The folder refuses new files, but the target itself is writable, and the save must still
// succeed.
TEST_F(RecordingFileIo, AWritableFileInAFolderTheUserCannotWriteToIsSaved) {
    const QString target = put("old.vrk", gbkBytes(QStringLiteral("琴键倍数:1\r\n0.1,C\r\n")));
    const Recording take = {{0.1f, press(2)}, {0.25f, R}};
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadOther | QFile::WriteOther));
    ASSERT_TRUE(QFile::setPermissions(folderPath(), QFile::ReadOwner | QFile::ExeOwner |
                                                        QFile::ReadOther | QFile::ExeOther));
    bool saved = false;
    QString error;
    {
        testing::FilePermissionsEnforced enforced;
        saved = writeRecordingFile(target, take, &error);
    }
    QFile::setPermissions(folderPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(saved) << error.toStdString();
    // The file must hold the GBK form of the writer's text for the take, with no header from the
    // old contents left over.
    EXPECT_EQ(contents(target), gbkBytes(recordingFileText(take)));
    // No extra file may appear beside the target.
    EXPECT_EQ(QDir(folderPath()).entryList(QDir::Files).size(), 1);
}

} // namespace
} // namespace lumeko
