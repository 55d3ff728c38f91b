#include "RecordingTestSupport.h"

#include "core/recording/SongList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumeko {
namespace {

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(SongList, RecordingFilesInOrdinalOrder) {
    QTemporaryDir dir;
    for (const char* name : {"b.vrk", "A.VRK", "a.vrk", "notes.txt", ".hidden.vrk", "茉莉花.vrk",
                             "Z.Vrk", "小星星.vrk", "vrk", "x.vrk.bak"})
        touch(dir.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.vrk")));
    EXPECT_EQ(songs::songNames(dir.path()),
              QStringList({"A.VRK", "Z.Vrk", "a.vrk", "b.vrk", "小星星.vrk", "茉莉花.vrk"}));
    EXPECT_TRUE(songs::songNames(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(SongList, RecordingsFolderBesideTheProgram) {
    EXPECT_EQ(songs::recordingsFolder(QStringLiteral("/opt/lumeko")),
              QStringLiteral("/opt/lumeko/录制/"));
    EXPECT_EQ(songs::recordingsFolder(QStringLiteral("/")), QStringLiteral("/录制/"));
    EXPECT_EQ(songs::recordingsFolder(QStringLiteral("C:/")), QStringLiteral("C:/录制/"));
}

} // namespace
} // namespace lumeko
