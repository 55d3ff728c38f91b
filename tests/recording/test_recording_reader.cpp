/*
 * Drives parseRecordingFile with tables of GBK text written as Unicode and checks each result with
 * sameEvents. The tables cover note-name files with a 琴键倍数 header, numbered files with a 简谱倍数
 * header and two settings lines, and single numbered notes. A last test checks the line limit.
 */
#include "RecordingTestSupport.h"

#include "core/recording/RecordingFile.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace lumeko {
namespace {

using testing::gbkBytes;
using testing::press;
using testing::R;
using testing::sameEvents;

// Converts the Unicode text to GBK bytes first, so each row is parsed from the same bytes a file
// would hold.
Recording read(const QString& text) {
    return parseRecordingFile(gbkBytes(text));
}

struct ReaderRow {
    const char* name;
    const char* text; // UTF-8; lines joined by CR LF unless the row says otherwise
    Recording expected;
};

// Lets gtest name a failing row by its name instead of dumping the struct.
void PrintTo(const ReaderRow& row, std::ostream* os) {
    *os << row.name;
}

class RecordingReaderCase : public ::testing::TestWithParam<ReaderRow> {};

TEST_P(RecordingReaderCase, ReadsEvents) {
    EXPECT_TRUE(sameEvents(read(QString::fromUtf8(GetParam().text)), GetParam().expected));
}

// Gaps are scaled by the header factor, so factor 2 turns 0.5 into 1.0. Tiny, negative or
// unreadable factors act as 1. Names are case-sensitive: C is key 0, c is 12, g2 is 43, and #E is
// 5. Any name containing 抬起 releases. Spaces vanish, but tabs and U+3000 spoil an item. An item
// with an unknown name or a missing part is dropped with its gap. An unreadable number reads as 0,
// "1.2.3" reads as 1.2, and "3." reads as 3.
INSTANTIATE_TEST_SUITE_P(
    NoteNames, RecordingReaderCase,
    ::testing::Values(
        ReaderRow{"written_form",
                  "琴键倍数:1\r\n0.100 , C    | 0.350 , 抬起 | \r\n\r\n",
                  {{0.1f, press(0)}, {0.35f, R}}},
        ReaderRow{
            "scale_doubles_gaps", "琴键倍数:2\r\n0.5,C|0.25,抬起", {{1.0f, press(0)}, {0.5f, R}}},
        ReaderRow{"tiny_scale_is_one", "琴键倍数:0.005\r\n0.5,C", {{0.5f, press(0)}}},
        ReaderRow{"unreadable_scale_is_one", "琴键倍数:x\r\n0.5,C", {{0.5f, press(0)}}},
        ReaderRow{"negative_scale_is_one", "琴键倍数:-3\r\n0.5,C", {{0.5f, press(0)}}},
        ReaderRow{"no_header_first_line_is_data", "0.5,C|0.5,抬起", {{0.5f, press(0)}, {0.5f, R}}},
        ReaderRow{"keyword_not_opening_line", "ab琴键倍数:2\r\n0.5,C", {{0.5f, press(0)}}},
        ReaderRow{"wide_comma_bar_and_colon", "0.5，C｜0.25：抬起", {{0.5f, press(0)}}},
        ReaderRow{"wide_colon_in_header", "琴键倍数：3\r\n1,C", {{3.0f, press(0)}}},
        ReaderRow{
            "blanks_vanish_everywhere", "琴键 倍数 : 2\r\n 0. 5 , # d 1 |", {{1.0f, press(27)}}},
        ReaderRow{"tab_and_wide_space_are_not_blanks", "0.5,\tC|0.5,\u3000C|0.5,C\t", {}},
        ReaderRow{"black_and_odd_sharps",
                  "1,#C|1,#g2|1,#E|1,#B|1,#d1|1,#f2",
                  {{1, press(1)},
                   {1, press(43)},
                   {1, press(5)},
                   {1, press(12)},
                   {1, press(27)},
                   {1, press(42)}}},
        ReaderRow{
            "case_matters", "1,c|1,C|1,G2|1,g2", {{1, press(12)}, {1, press(0)}, {1, press(43)}}},
        ReaderRow{"anything_holding_release", "1,x抬起y|1,#抬起", {{1, R}, {1, R}}},
        ReaderRow{"unknown_name_drops_its_time", "1,C|5,H|2,D", {{1, press(0)}, {2, press(2)}}},
        ReaderRow{"malformed_items_skipped",
                  "0.5,C,x|,D|0.5,||0.25,E|E|,|0.3,F",
                  {{0.25f, press(4)}, {0.3f, press(5)}}},
        ReaderRow{"line_end_closes_item",
                  "琴键倍数:1\r\n1,C\r\n2,D|\r\n\r\n3,E||",
                  {{1, press(0)}, {2, press(2)}, {3, press(4)}}},
        ReaderRow{"numbers",
                  "1e3,C|.5,D|+2,E|-0.5,F|abc,G|3.,A|1.2.3,B",
                  {{1, press(0)},
                   {0.5f, press(2)},
                   {2, press(4)},
                   {-0.5f, press(5)},
                   {0, press(7)},
                   {3, press(9)},
                   {1.2f, press(11)}}},
        ReaderRow{"lone_lf_lines", "琴键倍数:2\n1,C\n0.5,抬起\n", {{2, press(0)}, {1, R}}},
        ReaderRow{"lone_cr_lines", "琴键倍数:2\r1,C\r0.5,抬起", {{2, press(0)}, {1, R}}},
        ReaderRow{"empty_file", "", {}}, ReaderRow{"empty_recording", "琴键倍数:1\r\n\r\n", {}}));

// The worked example uses a 0.5 s beat. The first press comes one beat in. A note of n beats holds
// 0.8 × n × 0.5, so 1 beat holds 0.4, then releases, and the remaining 0.1 is the gap before the
// next event. A final release ends the take. Ratios 0.005 and 2.5 fall back to 0.7, and a ratio of
// 2 gives negative gaps. Holds round to thousandths, so 2 × 0.3333 gives 0.666 with 1.334 left.
// Notes count only from line four.
INSTANTIATE_TEST_SUITE_P(
    Numbered, RecordingReaderCase,
    ::testing::Values(
        // Scale 0.5 s a beat, ratio 0.8: 1,1 | 2,1 | 0,1 | 5+,2 | #4-,0.5.
        ReaderRow{"worked_example",
                  "简谱倍数:0.5\r\n音符比例:0.8\r\n音符最长:2\r\n1,1|2,1|0,1|5+,2|#4-,0.5",
                  {{0.5f, press(12)},
                   {0.4f, R},
                   {0.1f, press(14)},
                   {0.4f, R},
                   {0.1f, R},
                   {0.4f, R},
                   {0.1f, press(31)},
                   {0.8f, R},
                   {0.2f, press(6)},
                   {0.2f, R},
                   {0.05f, R}}},
        ReaderRow{"defaults", "简谱倍数:x\r\n\r\n\r\n3,2", {{1, press(16)}, {1.4f, R}, {0.6f, R}}},
        ReaderRow{"ratio_out_of_range_low",
                  "简谱倍数:1\r\n音符比例:0.005\r\n\r\n1,1",
                  {{1, press(12)}, {0.7f, R}, {0.3f, R}}},
        ReaderRow{"ratio_out_of_range_high",
                  "简谱倍数:1\r\n音符比例:2.5\r\n\r\n1,1",
                  {{1, press(12)}, {0.7f, R}, {0.3f, R}}},
        ReaderRow{"ratio_two_rests_backwards",
                  "简谱倍数:1\r\n音符比例:2\r\n\r\n1,1|2,1",
                  {{1, press(12)}, {2, R}, {-1, press(14)}, {2, R}, {-1, R}}},
        ReaderRow{"hold_and_rest_to_thousandths",
                  "简谱倍数:2\r\n音符比例:0.3333\r\n\r\n1,1",
                  {{2, press(12)}, {0.666f, R}, {1.334f, R}}},
        ReaderRow{"notes_across_lines",
                  "简谱倍数:1\r\n\r\n\r\n1,1\r\n\r\n2,1|",
                  {{1, press(12)}, {0.7f, R}, {0.3f, press(14)}, {0.7f, R}, {0.3f, R}}},
        ReaderRow{"bad_parts_add_no_time",
                  "简谱倍数:1\r\n\r\n\r\n1,1|x|,1|2,0|3,-1|4,abc|5,1,9",
                  {{1, press(12)}, {0.7f, R}, {0.3f, press(19)}, {0.7f, R}, {0.3f, R}}},
        ReaderRow{"notes_on_line_two_are_lost",
                  "简谱倍数:1\r\n1,1|2,1\r\n3,1\r\n4,1",
                  {{1, press(17)}, {0.7f, R}, {0.3f, R}}},
        ReaderRow{"fewer_than_four_lines", "简谱倍数:1\r\n音符比例:0.8\r\n1,1", {}},
        ReaderRow{"line_four_without_notes", "简谱倍数:1\r\n\r\n\r\n\r\n", {{1, R}}}));

// One numbered note, and the key it presses or nothing when it matches none.
struct NoteRow {
    const char* note;
    std::optional<KeyAction> action;
};

class NumberedNote : public ::testing::TestWithParam<NoteRow> {};

// The note sits on line four with a length of one beat at 1 s and the default ratio 0.7. Every row
// ends with releases at 0.7 and 0.3, and a matched note adds its press at 1.0 in front of them.
TEST_P(NumberedNote, PressesItsKey) {
    const auto& row = GetParam();
    const auto events =
        read(QStringLiteral("简谱倍数:1\r\n\r\n\r\n%1,1").arg(QString::fromUtf8(row.note)));
    Recording expected = {{0.7f, R}, {0.3f, R}};
    if (row.action)
        expected.insert(expected.begin(), {1.0f, *row.action});
    EXPECT_TRUE(sameEvents(events, expected)) << row.note;
}

// 1 is key 12 and 7 is key 23. Each + raises a note by 12 and each - lowers it by 12, so 1+ is 24
// and 7- is 11. A leading # adds one, so #4 is 18, while "4#" matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Notes, NumberedNote,
    ::testing::Values(
        NoteRow{"1", press(12)}, NoteRow{"7", press(23)}, NoteRow{"1+", press(24)},
        NoteRow{"+1", press(24)}, NoteRow{"1++", press(36)}, NoteRow{"5++", press(43)},
        NoteRow{"1-", press(0)}, NoteRow{"7-", press(11)}, NoteRow{"#4", press(18)},
        NoteRow{"#4-", press(6)}, NoteRow{"#5++", press(43)}, NoteRow{"5--", press(0)},
        NoteRow{"#7--", press(0)}, NoteRow{"1-+", press(0)}, NoteRow{"6++", std::nullopt},
        NoteRow{"7++", std::nullopt}, NoteRow{"8", std::nullopt}, NoteRow{"12", std::nullopt},
        NoteRow{"4#", std::nullopt}, NoteRow{"0", R}, NoteRow{"抬起", R},
        // Note names pass through, but their digits are numbered notes too.
        NoteRow{"c", press(12)}, NoteRow{"#c", press(13)}, NoteRow{"c1", std::nullopt}));

// The note goes on line MaxRecordingFileLines and then on the line after it. It must be read in
// the first case and ignored in the second.
TEST(RecordingReader, LinesAfterTheLimitAreIgnored) {
    for (const int line : {MaxRecordingFileLines, MaxRecordingFileLines + 1}) {
        QByteArray bytes;
        bytes.reserve(line * 2 + 8);
        // Adds line - 1 empty lines, so "0.5,C" lands exactly on line number line.
        for (int n = 1; n < line; ++n)
            bytes += "\r\n";
        bytes += "0.5,C\r\n";
        const auto events = parseRecordingFile(bytes);
        EXPECT_EQ(events.size(), line == MaxRecordingFileLines ? 1u : 0u)
            << "note on line " << line;
    }
}

} // namespace
} // namespace lumeko
