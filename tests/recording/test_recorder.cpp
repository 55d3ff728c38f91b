/*
 * Drives the recorder with a fake time-of-day clock and checks the gaps it stores between key
 * events. Each table row sets the clock to a report's time before passing its action on, then
 * compares the finished take with the expected one to within 1e-4 s. A second test checks that
 * events count only between start and end, and that a new take replaces the old one only once an
 * event arrives.
 */
#include "RecordingTestSupport.h"

#include "core/recording/Recorder.h"
#include "fakes/FakeClock.h"

#include <gtest/gtest.h>

namespace lumeko {
namespace {

using testing::FakeClock;
using testing::press;
using testing::R;
using testing::sameEvents;

// A recording made of reports at given times of day.
struct Report {
    double time;
    KeyAction action;
};

// One table case: the clock reading at start, the reports in order, and the gaps expected; in
// every row the first event's gap is 0.1 s however long the wait before it, and in
// "long_pause_reduced" pauses of 12.5, 10 and 19.75 s are expected as 2.5, 0 and 9.75 s.
struct GapRow {
    const char* name;
    double start; // when 录制开始 is pressed
    std::vector<Report> reports;
    Recording expected;
};

// Lets gtest name a failing row by its name field instead of dumping its bytes.
void PrintTo(const GapRow& row, std::ostream* os) {
    *os << row.name;
}

class RecorderGaps : public ::testing::TestWithParam<GapRow> {};

TEST_P(RecorderGaps, RecordsThePauses) {
    const auto& row = GetParam();
    FakeClock clock(row.start);
    Recorder recorder(clock);
    recorder.start();
    for (const auto& report : row.reports) {
        clock.now = report.time;
        recorder.keyEventRecorded(report.action);
    }
    recorder.end();
    EXPECT_TRUE(sameEvents(recorder.recording(), row.expected, 1e-4));
}

// In "across_midnight" the clock goes from 86399.5 to 0.7, which is expected as a 1.2 s gap, so
// the gap is taken over a day of 86400 s.
INSTANTIATE_TEST_SUITE_P(
    Gaps, RecorderGaps,
    ::testing::Values(GapRow{"first_event_after_0_1_s",
                             1000,
                             {{1020, press(5)}, {1020.3, R}},
                             {{0.1f, press(5)}, {0.3f, R}}},
                      GapRow{
                          "long_pause_reduced",
                          1000,
                          {{1000, press(5)}, {1012.5, press(7)}, {1022.5, press(9)}, {1042.25, R}},
                          {{0.1f, press(5)}, {2.5f, press(7)}, {0, press(9)}, {9.75f, R}}},
                      GapRow{"across_midnight",
                             86000,
                             {{86399.5, press(5)}, {0.7, R}, {13.7, press(7)}},
                             {{0.1f, press(5)}, {1.2f, R}, {3.0f, press(7)}}},
                      GapRow{"same_instant",
                             10,
                             {{11, press(5)}, {11, press(7)}},
                             {{0.1f, press(5)}, {0, press(7)}}}));

// Before start the event is dropped, and a start and end with nothing recorded keep the previous
// take.
TEST(Recorder, RecordsOnlyWhileRunningAndReplacesThePreviousTake) {
    FakeClock clock(100);
    Recorder recorder(clock);
    recorder.keyEventRecorded(press(5));
    EXPECT_TRUE(recorder.recording().empty());

    recorder.replaceRecording({{1, press(1)}, {1, press(2)}, {1, press(3)}});
    recorder.start();
    EXPECT_TRUE(recorder.isRecording());
    recorder.end();
    // Nothing was played: the previous recording stays.
    EXPECT_EQ(recorder.recording().size(), 3u);

    // The previous three-event take is gone as soon as this run records its first event, which
    // gets the 0.1 s first gap even after 2 s.
    recorder.start();
    clock.advance(2);
    recorder.keyEventRecorded(press(7));
    EXPECT_TRUE(sameEvents(recorder.recording(), {{0.1f, press(7)}}));
    recorder.end();
    EXPECT_FALSE(recorder.isRecording());
    // After end, events are ignored again.
    recorder.keyEventRecorded(R);
    EXPECT_EQ(recorder.recording().size(), 1u);
}

} // namespace
} // namespace lumeko
