/*
 * Checks the keyboard chart's layout data and the window that draws it. The layout tests walk
 * `chart::keys()` in order and check row widths, which keys play which notes, the signs each key
 * keeps, the note marks at the edge of each range, and the title and explanation text. The window
 * tests create the chart through `KeyboardChart::showFor` on a `QMainWindow`. They check that it
 * is a fixed-size, modeless window on a light-yellow background, and that a second call returns
 * the chart already open until that chart is closed and deleted.
 */
#include "core/keyboard/KeyboardChartLayout.h"
#include "ui/keyboard/KeyboardChart.h"

#include "core/keyboard/KeyMap.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <map>

using namespace lumeko;

namespace {

TEST(KeyboardChartLayout, RowsAreFifteenKeysWideWithoutGapsOrOverlaps) {
    // Indexing with `[]` puts a 0 in the map the first time a row is seen, so the first key of
    // every row must start at left 0. Each later key must start where the key before it in
    // `keys()` ended, which assumes each row is listed left to right.
    std::map<int, int> rowEnd;
    for (const auto& key : chart::keys()) {
        EXPECT_EQ(key.left, rowEnd[key.row])
            << "row " << key.row << " key " << key.lower.toStdString();
        rowEnd[key.row] = key.left + key.width;
    }
    // Each row the keys use has one entry, so a missing or extra row shows as a size mismatch
    // before the widths are compared.
    ASSERT_EQ(rowEnd.size(), std::size_t{chart::RowCount});
    for (const auto& [row, end] : rowEnd)
        EXPECT_EQ(end, chart::RowWidth) << "row " << row;
}

// The 26 playing keys in keyboard order, row by row, and the signs each one keeps.
TEST(KeyboardChartLayout, PlayingKeysCarryTheirMarkAndNoLetter) {
    std::vector<int> played;
    for (const auto& key : chart::keys()) {
        // Keys with a negative index do not play a note and are skipped.
        if (key.keyIndex < 0)
            continue;
        played.push_back(key.keyIndex);
        const QString pcKey = keymap::pcKeyLabel(key.keyIndex);
        // Only the `;` and `'` keys keep their printed signs, with the shifted sign on top; every
        // other playing key shows no letter.
        if (pcKey == ";" || pcKey == "'") {
            EXPECT_EQ(key.lower, pcKey);
            EXPECT_EQ(key.upper, pcKey == ";" ? QStringLiteral(":") : QStringLiteral("\""));
        } else {
            EXPECT_TRUE(key.upper.isEmpty() && key.lower.isEmpty()) << pcKey.toStdString();
        }
        EXPECT_FALSE(chart::markOf(key.keyIndex).upper.isEmpty()) << key.keyIndex;
    }
    // The order follows the keys across the keyboard rather than by pitch, so the first row jumps
    // from 7 to 28 and the second row from 35 back to 9.
    const std::vector<int> expected{0,  2,  4,  5,  7,  28, 29, 31, 33, 35, 9,  11, 12,
                                    14, 16, 17, 19, 21, 23, 24, 26, 36, 38, 40, 41, 43};
    EXPECT_EQ(played, expected);
}

struct MarkRow {
    int index;
    const char* upper;
    const char* lower;
    bool large;
};

class ChartMark : public ::testing::TestWithParam<MarkRow> {};

TEST_P(ChartMark, FollowsTheKeyLabel) {
    const auto& row = GetParam();
    // Row `{1, "", "", false}` covers a black key, whose mark is empty in both places.
    const chart::Mark mark = chart::markOf(row.index);
    EXPECT_EQ(mark.upper, QString::fromUtf8(row.upper));
    EXPECT_EQ(mark.lower, QString::fromUtf8(row.lower));
    EXPECT_EQ(mark.large, row.large);
}

// The first and last key of each range: dot below, larger without dot, dot above, two dots.
INSTANTIATE_TEST_SUITE_P(Ranges, ChartMark,
                         ::testing::Values(MarkRow{0, "1", "·", false},
                                           MarkRow{11, "7", "·", false}, MarkRow{12, "1", "", true},
                                           MarkRow{23, "7", "", true}, MarkRow{24, "·", "1", false},
                                           MarkRow{35, "·", "7", false},
                                           MarkRow{36, "：", "1", false},
                                           MarkRow{43, "：", "5", false},
                                           MarkRow{1, "", "", false}));

TEST(KeyboardChartLayout, ExplanationLines) {
    const QStringList expected{
        QString::fromUtf8("说明：红色表示简谱在键盘上的按键位置"),
        QString::fromUtf8("Shift加上字符表示升半音，比如:"),
        QString::fromUtf8("“Shift+Q”表示“琴键：#C  简谱：低音#1” "),
        QString::fromUtf8("“Shift+'”表示“琴键：#d1  简谱：高音#2” "),
    };
    EXPECT_EQ(chart::title(), QString::fromUtf8("键盘按键示意图"));
    EXPECT_EQ(chart::explanation(), expected);
}

TEST(KeyboardChart, FixedModelessWindowOnLightYellow) {
    QMainWindow owner;
    KeyboardChart* chart = KeyboardChart::showFor(&owner);
    EXPECT_EQ(chart->windowTitle(), QString::fromUtf8("琴键位置"));
    EXPECT_EQ(chart->size(), QSize(511, 307));
    // Equal minimum and maximum sizes mean the user cannot resize the chart.
    EXPECT_EQ(chart->minimumSize(), chart->maximumSize());
    EXPECT_FALSE(chart->isModal());
    EXPECT_TRUE(chart->isVisible());
    const QImage image = chart->grab().toImage();
    // A pixel near the corner is sampled so that it falls on the painted background and not on a
    // key.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 255, 192));
}

TEST(KeyboardChart, SecondClickBringsTheOpenChartToTheFront) {
    QMainWindow owner;
    KeyboardChart* first = KeyboardChart::showFor(&owner);
    KeyboardChart* second = KeyboardChart::showFor(&owner);
    // The second call neither opens a second chart nor creates a second child of the owner.
    EXPECT_EQ(first, second);
    EXPECT_EQ(owner.findChildren<KeyboardChart*>().size(), 1);

    // Once closed, the next click opens a new one.
    first->close();
    // Closing only schedules the chart's deletion. Dispatching the pending deferred deletes
    // destroys it, so the owner has no chart child left and the next call must build a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(owner.findChildren<KeyboardChart*>().isEmpty());
    EXPECT_NE(KeyboardChart::showFor(&owner), nullptr);
    EXPECT_EQ(owner.findChildren<KeyboardChart*>().size(), 1);
}

} // namespace
