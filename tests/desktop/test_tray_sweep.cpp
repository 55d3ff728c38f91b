/*
 * Tests `sweepNotificationArea` against a fake area that records every pointer move, yield and
 * redraw. With a rectangle and a non-zero icon size, the sweep visits cells one icon apart, row by
 * row from the top-left corner, yielding after each. It then puts the pointer back where it
 * started and asks for one redraw. With no rectangle or a zero icon dimension, it moves nothing.
 */
#include "core/desktop/TraySweep.h"

#include "core/system/NotificationArea.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lumeko;

namespace {

// A notification area that records where the pointer was sent.
class FakeNotificationArea final : public NotificationArea {
public:
    // An empty optional stands for a desktop with no notification window.
    std::optional<ScreenRect> rectangle() override { return rect; }
    ScreenPoint smallIconSize() override { return icon; }
    ScreenPoint cursorPosition() override { return cursor; }
    void setCursorPosition(ScreenPoint point) override {
        cursor = point;
        moves.push_back(point);
    }
    void yield() override { ++yields; }
    void redraw() override { ++redraws; }

    std::optional<ScreenRect> rect;
    ScreenPoint icon{16, 16};
    ScreenPoint cursor{300, 200};
    // Every pointer position the sweep sets, in order; the last entry is the restore.
    std::vector<ScreenPoint> moves;
    int yields = 0;
    int redraws = 0;
};

struct SweepRow {
    ScreenRect rect;
    int rows;    // rows of cells visited, both ends included
    int columns; // columns of cells visited
};

class Sweep : public ::testing::TestWithParam<SweepRow> {};

TEST_P(Sweep, VisitsEveryCellRowByRowAndPutsThePointerBack) {
    const auto& row = GetParam();
    FakeNotificationArea area;
    area.rect = row.rect;
    sweepNotificationArea(area);

    // Each dimension visits `size / 16 + 1` cells. For example, {1000,700,1100,740} gives 100/16 =
    // 6, plus 1, for 7 columns, and 40/16 = 2, plus 1, for 3 rows. A 32-pixel span gives 3, and a
    // 15-pixel span gives 1. The extra move beyond the cells is the pointer's return to (300,
    // 200).
    const auto cells = static_cast<std::size_t>(row.rows * row.columns);
    ASSERT_EQ(area.moves.size(), cells + 1);
    EXPECT_EQ(area.yields, static_cast<int>(cells));
    for (int r = 0; r < row.rows; ++r) {
        for (int c = 0; c < row.columns; ++c) {
            const ScreenPoint& p = area.moves[static_cast<std::size_t>(r * row.columns + c)];
            EXPECT_EQ(p.x, row.rect.left + 16 * c);
            EXPECT_EQ(p.y, row.rect.top + 16 * r);
        }
    }
    EXPECT_EQ(area.moves.back().x, 300);
    EXPECT_EQ(area.moves.back().y, 200);
    EXPECT_EQ(area.redraws, 1);
}

// Truncating divisions, with the end cell included even when the size is an exact multiple.
INSTANTIATE_TEST_SUITE_P(Rectangles, Sweep,
                         ::testing::Values(SweepRow{{1000, 700, 1100, 740}, 3, 7},
                                           SweepRow{{1000, 700, 1032, 732}, 3, 3},
                                           SweepRow{{0, 0, 15, 15}, 1, 1}));

// Without a rectangle, the sweep neither moves the pointer nor redraws.
TEST(Sweep, DoesNothingWithoutANotificationWindow) {
    FakeNotificationArea area;
    sweepNotificationArea(area);
    EXPECT_TRUE(area.moves.empty());
    EXPECT_EQ(area.redraws, 0);

    AbsentNotificationArea absent;
    // The absent area only has to be accepted without failing.
    sweepNotificationArea(absent); // the desktops without such a window
}

TEST(Sweep, ZeroIconSizeLeavesThePointerAlone) {
    FakeNotificationArea area;
    area.rect = ScreenRect{0, 0, 100, 30};
    // One zero dimension is enough to stop any pointer move.
    area.icon = {0, 16};
    sweepNotificationArea(area);
    EXPECT_TRUE(area.moves.empty());
}

} // namespace
