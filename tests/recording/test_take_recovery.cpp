// The file that keeps an unsaved take, and its writer thread.
#include "core/recording/Recorder.h"
#include "core/recording/TakeFile.h"
#include "core/recording/TakeRecovery.h"
#include "fakes/FakeClock.h"
#include "support/KeyActions.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace lumeko {
namespace {

using testing::FakeClock;
using testing::note;
using testing::noteOff;
using testing::press;
using testing::R;

TEST(TakeFile, TextIsAVersionedLineThenOneLineAnEvent) {
    const Recording take{{0.1f, press(12)}, {0.3f, R}, {9.875f, press(0)}, {0.0f, press(43)}};
    const QByteArray expected = "lumeko-take 1\n"
                                "0.100000 press 12\n"
                                "0.300000 release\n"
                                "9.875000 press 0\n"
                                "0.000000 press 43\n";
    EXPECT_EQ(takefile::text(take), expected);
    EXPECT_EQ(takefile::parse(expected), take);
    EXPECT_EQ(takefile::parse("lumeko-take 1\n"), Recording{});
}

TEST(TakeFile, ATakeWithInputNotesIsVersionTwoWithTheirVelocitiesAndReleases) {
    const Recording take{
        {0.1f, note(60, 0x30, 24)}, {0.25f, noteOff(60)},  {0.5f, note(90, 0x7F, KeyAction::NoKey)},
        {0.0f, press(3)},           {0.125f, noteOff(90)}, {0.0f, R}};
    const QByteArray expected = "lumeko-take 2\n"
                                "0.100000 note 60 48 24\n"
                                "0.250000 note-release 60\n"
                                "0.500000 note 90 127 -1\n"
                                "0.000000 press 3\n"
                                "0.125000 note-release 90\n"
                                "0.000000 release\n";
    EXPECT_EQ(takefile::text(take), expected);
    EXPECT_EQ(takefile::parse(expected), take);
    for (const char* damaged : {
             "lumeko-take 1\n0.100000 note 60 48 24\n",  // version 1 has no notes
             "lumeko-take 3\n0.100000 press 12\n",       // a version this program does not know
             "lumeko-take 2\n0.100000 note 128 48 -1\n", // no such note
             "lumeko-take 2\n0.100000 note 60 0 24\n",   // a press has a velocity
             "lumeko-take 2\n0.100000 note 60 48 44\n",  // no such key
             "lumeko-take 2\n0.100000 note 60 48\n",     // a note names its key
             "lumeko-take 2\n0.100000 note-release\n",   // a release names its note
         }) {
        EXPECT_FALSE(takefile::parse(QByteArray(damaged)).has_value()) << damaged;
    }
}

TEST(TakeFile, AnythingButATakeFileOfThisVersionIsRefused) {
    for (const char* damaged : {
             "", "\n",
             "lumeko-take 1",                       // no line end: cut short
             "lumeko-take 3\n0.100000 press 12\n",  // a version this program does not know
             "琴键倍数:1\r\n0.100 , C    | \r\n",   // a recording file
             "lumeko-take 1\n0.100000 press 12",    // the last line cut short
             "lumeko-take 1\n0.100000 press 44\n",  // no such key
             "lumeko-take 1\n-0.100000 press 4\n",  // a gap is never negative
             "lumeko-take 1\nnan press 4\n",        // nor undefined
             "lumeko-take 1\n0.100000 press\n",     // a press names its key
             "lumeko-take 1\n0.100000 release 3\n", // a release names none in version 1
             "lumeko-take 1\n0.100000 9999\n",      // the recording file's code for a release
             "lumeko-take 1\n\n",                   // an empty line
         }) {
        EXPECT_FALSE(takefile::parse(QByteArray(damaged)).has_value()) << damaged;
    }
}

// A recorder that keeps its takes in a scratch folder, writing at once after each event.
class TakeRecoveryTest : public ::testing::Test, protected lumeko::testing::ScratchFolder {
protected:
    TakeRecoveryTest() { keepTakes(std::chrono::milliseconds(0)); }

    void keepTakes(std::chrono::milliseconds interval) {
        recovery.reset();
        recovery = std::make_unique<TakeRecovery>(folderPath(), interval);
        recorder.setTakeGrew([this](const Recording& take) { recovery->takeGrew(take); });
    }
    // What the next run is offered.
    std::optional<Recording> nextStartOffers() {
        recovery.reset();
        TakeRecovery next(folderPath());
        return next.takeLeftOver();
    }
    void play(KeyAction action, double after = 0.25) {
        clock.advance(after);
        recorder.keyEventRecorded(action);
    }
    std::optional<Recording> onDisk() {
        recovery->waitUntilWritten();
        const auto bytes = contents(recovery->filePath());
        return bytes ? takefile::parse(*bytes) : std::nullopt;
    }

    FakeClock clock;
    Recorder recorder{clock};
    std::unique_ptr<TakeRecovery> recovery;
};

TEST_F(TakeRecoveryTest, TheTakeIsOnDiskAsItGrows) {
    recorder.start();
    play(press(5));
    EXPECT_EQ(onDisk(), (Recording{{0.1f, press(5)}}));
    play(R);
    play(press(7));
    EXPECT_EQ(onDisk(), (Recording{{0.1f, press(5)}, {0.25f, R}, {0.25f, press(7)}}));
    // A recording that has not ended when the program ends is offered as far as it went.
    EXPECT_EQ(nextStartOffers(), recorder.recording());
}

TEST_F(TakeRecoveryTest, EventsWaitingForTheNextWriteAreWrittenWhenTheProgramEnds) {
    keepTakes(std::chrono::hours(1));
    recorder.start();
    play(press(5));
    EXPECT_EQ(onDisk(), (Recording{{0.1f, press(5)}}));
    play(R);
    recorder.end();
    EXPECT_EQ(nextStartOffers(), (Recording{{0.1f, press(5)}, {0.25f, R}}));
}

TEST_F(TakeRecoveryTest, ANewTakeReplacesTheKeptOne) {
    recorder.start();
    play(press(5));
    play(R);
    recorder.end();
    recorder.start();
    play(press(9));
    EXPECT_EQ(onDisk(), (Recording{{0.1f, press(9)}}));
    // Starting without a key changes nothing: the earlier take stays current and kept.
    recorder.end();
    recorder.start();
    recorder.end();
    EXPECT_EQ(nextStartOffers(), (Recording{{0.1f, press(9)}}));
}

TEST_F(TakeRecoveryTest, ASavedTakeIsNotOfferedButAnotherRecordingSavedKeepsIt) {
    recorder.start();
    play(press(5));
    play(R);
    recorder.end();
    // 播放文件 put a file's events in its place, and 保存 saved those.
    recovery->recordingSaved(Recording{{0.5f, press(1)}});
    EXPECT_EQ(onDisk(), (Recording{{0.1f, press(5)}, {0.25f, R}}));

    recovery->recordingSaved(recorder.recording());
    recovery->waitUntilWritten();
    EXPECT_EQ(files(), QStringList{});
    EXPECT_EQ(nextStartOffers(), std::nullopt);
}

TEST_F(TakeRecoveryTest, TheLeftOverTakeIsOfferedOnceAndStaysKeptUntilSavedOrDiscarded) {
    recorder.start();
    play(press(5));
    recorder.end();
    recovery.reset();

    // Taken back: still not saved, so offered again should the program end once more.
    {
        TakeRecovery next(folderPath());
        const auto take = next.takeLeftOver();
        ASSERT_EQ(take, (Recording{{0.1f, press(5)}}));
        EXPECT_EQ(next.takeLeftOver(), std::nullopt);
        next.keepRestored(*take);
    }
    {
        TakeRecovery next(folderPath());
        const auto take = next.takeLeftOver();
        ASSERT_TRUE(take);
        next.keepRestored(*take);
        next.recordingSaved(*take);
    }
    EXPECT_EQ(nextStartOffers(), std::nullopt);

    keepTakes(std::chrono::milliseconds(0));
    recorder.start();
    play(press(6));
    recovery.reset();
    {
        TakeRecovery next(folderPath());
        ASSERT_TRUE(next.takeLeftOver());
        next.discard();
    }
    EXPECT_EQ(nextStartOffers(), std::nullopt);
}

TEST_F(TakeRecoveryTest, ADamagedFileIsSetAsideAndNothingIsOffered) {
    recovery.reset();
    const QByteArray damaged("lumeko-take 1\n0.100000 press 12\n\0\0\0", 35);
    const QString file = put("unsaved-take.txt", damaged);
    TakeRecovery next(folderPath());
    EXPECT_EQ(next.takeLeftOver(), std::nullopt);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(contents(next.setAsidePath()), damaged);

    // The next take is kept as ever.
    recorder.setTakeGrew([&next](const Recording& take) { next.takeGrew(take); });
    recorder.start();
    play(press(3));
    next.waitUntilWritten();
    EXPECT_EQ(contents(next.filePath()), QByteArray("lumeko-take 1\n0.100000 press 3\n"));
    recorder.setTakeGrew({});
}

TEST_F(TakeRecoveryTest, TheFolderIsMadeWhenTheFirstTakeBegins) {
    recovery.reset();
    TakeRecovery deeper(folderPath() + QStringLiteral("/data/Lumeko"),
                        std::chrono::milliseconds(0));
    EXPECT_EQ(files(), QStringList{});
    deeper.takeGrew(Recording{{0.1f, press(4)}});
    deeper.waitUntilWritten();
    EXPECT_EQ(contents(deeper.filePath()), QByteArray("lumeko-take 1\n0.100000 press 4\n"));
}

} // namespace
} // namespace lumeko
