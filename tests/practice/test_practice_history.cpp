/*
 * Keeps finished practices per song in a history file in the scratch folder, and reloads it with a
 * new PracticeHistory object to check that it lasts across runs. Records are grouped by a song key
 * made from the notes, so renaming a song keeps its records together. A file that cannot be read
 * is moved aside unchanged, and a fresh empty history takes its place. The record helper builds
 * the same record each time and varies only accuracy, duration and mode; timing judgements are
 * filled in only for in-time practice.
 */
#include "core/practice/PracticeHistory.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace lumeko {
namespace {

class PracticeHistoryTest : public ::testing::Test, protected testing::ScratchFolder {
protected:
    static PracticeRecord record(double accuracy, double seconds, PracticeMode mode) {
        PracticeRecord r;
        r.finishedAt = QDateTime(QDate(2026, 12, 13), QTime(20, 30, 15, 250));
        r.mode = mode;
        r.speedPercent = 75;
        r.steps = 24;
        r.misses = 3;
        r.seconds = seconds;
        r.accuracy = accuracy;
        if (mode == PracticeMode::InTime)
            r.judged = {10, 6, 5, 3};
        return r;
    }
};

TEST_F(PracticeHistoryTest, PracticesAreKeptPerSongAcrossRuns) {
    const PracticeRecord first = record(0.75, 41.25, PracticeMode::Wait);
    const PracticeRecord second = record(0.875, 38.5, PracticeMode::InTime);
    {
        PracticeHistory history(folderPath());
        EXPECT_TRUE(history.songs().empty());
        ASSERT_TRUE(history.append("key-a", "小星星", first));
        ASSERT_TRUE(history.append("key-b", "欢乐颂", first));
        // The same key with a new name adds to key-a's records and replaces its stored name with
        // the latest one.
        ASSERT_TRUE(history.append("key-a", "小星星 (2)", second)); // renamed: same song
    }
    const PracticeHistory again(folderPath());
    ASSERT_EQ(again.songs().size(), 2u);
    const SongHistory* song = again.song("key-a");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->name, QStringLiteral("小星星 (2)"));
    EXPECT_EQ(song->records, (std::vector{first, second}));
    // second wins because it has the higher accuracy, 0.875 against 0.75.
    EXPECT_EQ(song->best(), second);
    EXPECT_TRUE(again.setAsidePath().isEmpty());
}

TEST_F(PracticeHistoryTest, TheBestIsTheMostAccurateThenTheFastest) {
    SongHistory song{"k",
                     "song",
                     {record(0.9, 50, PracticeMode::Wait), record(0.9, 40, PracticeMode::Wait),
                      record(0.5, 10, PracticeMode::Wait)}};
    // The two records at 0.9 tie on accuracy, so the faster one at 40 s wins; the 10 s record
    // loses because its accuracy is only 0.5.
    EXPECT_EQ(song.best()->seconds, 40);
    EXPECT_FALSE(SongHistory{}.best());
}

TEST_F(PracticeHistoryTest, ADamagedFileIsSetAsideAndANewHistoryStarted) {
    // The four cases are text that is not JSON, a song whose key has the wrong type, an unknown
    // version and a root that is an array instead of an object.
    for (const char* damaged : {"{ not json", R"({"version": 1, "songs": [{"key": 5}]})",
                                R"({"version": 99, "songs": []})", "[]"}) {
        SCOPED_TRACE(damaged);
        put(PracticeHistory::FileName, damaged);
        PracticeHistory history(folderPath());
        EXPECT_TRUE(history.songs().empty());
        ASSERT_FALSE(history.setAsidePath().isEmpty());
        EXPECT_EQ(contents(history.setAsidePath()), QByteArray(damaged)) << "kept as it was";
        EXPECT_TRUE(history.append("k", "song", record(1, 1, PracticeMode::Wait)));
        EXPECT_EQ(PracticeHistory(folderPath()).songs().size(), 1u);
        // Removing the set-aside copy lets the next round check its own set-aside file.
        QFile::remove(history.setAsidePath());
    }
}

TEST(SongKey, FollowsTheNotesNotTheirNames) {
    const Recording song = {{0.1f, KeyAction::press(12)}, {0.3f, KeyAction::releaseAll()}};
    const Recording slower = {{0.1f, KeyAction::press(12)}, {0.4f, KeyAction::releaseAll()}};
    EXPECT_EQ(songKey(song), songKey(Recording(song)));
    // The two recordings differ only in the release delay, 0.3 s against 0.4 s, so the key depends
    // on timing as well as on which keys are pressed.
    EXPECT_NE(songKey(song), songKey(slower));
    EXPECT_EQ(songKey(song).size(), 64);
}

} // namespace
} // namespace lumeko
