/*
 * Checks which files in a folder count as songs and in what order they appear. Also covers how
 * names stored as GBK bytes are shown and still opened, and where the recordings folder sits
 * beside the program. touch creates the empty files each listing needs.
 */
#include "RecordingTestSupport.h"

#include "core/recording/RecordingFile.h"
#include "core/recording/SongList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace lumeko {
namespace {

// Opening for writing creates an empty file, and QFile closes it when it leaves scope.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Only files ending in .vrk, in any letter case, count. Hidden names, a folder, a bare "vrk" and
// "x.vrk.bak" do not. The order follows code units, so upper case comes before lower case and
// Chinese names come after ASCII.
TEST(SongList, RecordingFilesInOrdinalOrder) {
    QTemporaryDir dir;
    for (const char* name : {"b.vrk", "A.VRK", "a.vrk", "notes.txt", ".hidden.vrk", "茉莉花.vrk",
                             "Z.Vrk", "小星星.vrk", "vrk", "x.vrk.bak"})
        touch(dir.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.vrk")));
    EXPECT_EQ(songs::songNames(dir.path()),
              QStringList({"A.VRK", "Z.Vrk", "a.vrk", "b.vrk", "小星星.vrk", "茉莉花.vrk"}));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(songs::songNames(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

// Recordings come first, then .mid, .midi and .kar files in any case, each group in the same
// ordinal order. .midx, hidden names and "x.mid.txt" are left out.
TEST(SongList, MidiFilesFollowTheRecordingsInTheSameOrder) {
    QTemporaryDir dir;
    for (const char* name : {"b.mid", "z.vrk", "A.KAR", "a.midi", "Song.Mid", "a.vrk", "c.midx",
                             ".hidden.mid", "x.mid.txt"})
        touch(dir.filePath(QString::fromUtf8(name)));
    EXPECT_EQ(songs::songNames(dir.path()),
              QStringList({"a.vrk", "z.vrk", "A.KAR", "Song.Mid", "a.midi", "b.mid"}));
}

TEST(SongList, NamesInGbkBytesAreListedInChineseAndReadByTheirBytes) {
    QTemporaryDir dir;
    // A name as unpacked from an archive made on Chinese Windows: GBK bytes, not UTF-8.
    const QByteArray gbkName = testing::gbkBytes(QStringLiteral("两只老虎.vrk"));
    const std::filesystem::path folder(QFile::encodeName(dir.path()).toStdString());
    {
        // std::ofstream writes the name as raw GBK bytes, without Qt's name conversion, as an
        // archive tool would.
        std::ofstream file(folder / gbkName.toStdString(), std::ios::binary);
        file << testing::gbkBytes(QStringLiteral("琴键倍数:1\r\n0.1,C|0.2,抬起\r\n")).toStdString();
    }
    touch(dir.filePath(QStringLiteral("小星星.vrk")));

    const auto songs = songs::songsIn(dir.path());
    ASSERT_EQ(songs.size(), 2u);
    EXPECT_EQ(songs[0].name, QStringLiteral("两只老虎.vrk"));
    // The path keeps the raw bytes on disk, so the file opens even though its shown name differs.
    EXPECT_EQ(songs[0].path, folder / gbkName.toStdString());
    EXPECT_EQ(songs[1].name, QStringLiteral("小星星.vrk"));

    const auto events = readRecordingFile(songs[0].path);
    ASSERT_TRUE(events.has_value());
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ((*events)[0].action, KeyAction::press(0));
    EXPECT_EQ((*events)[1].action, KeyAction::releaseAll());
    // The same bytes with one extra byte name no file, so no result.
    EXPECT_FALSE(readRecordingFile(folder / (gbkName + "x").toStdString()).has_value());
}

TEST(SongList, RecordingsFolderBesideTheProgram) {
    // The 录制 folder is appended after exactly one slash, including at a root such as "/" or "C:/".
    EXPECT_EQ(songs::recordingsFolder(QStringLiteral("/opt/lumeko")),
              QStringLiteral("/opt/lumeko/录制/"));
    EXPECT_EQ(songs::recordingsFolder(QStringLiteral("/")), QStringLiteral("/录制/"));
    EXPECT_EQ(songs::recordingsFolder(QStringLiteral("C:/")), QStringLiteral("C:/录制/"));
}

} // namespace
} // namespace lumeko
