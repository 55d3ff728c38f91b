/*
 * Checks the key map of keys 0 to 43 against one hand-written row per key: its colour, the code
 * that reaches it, its tooltip and its labels; then the shifted codes of white keys with no black
 * key above, the count of playing codes, the three white-key label forms and the paired white-key
 * lists.
 */
#include "core/keyboard/KeyMap.h"

#include <gtest/gtest.h>

using namespace lumeko::keymap;

namespace {

// code is the plain code for white keys and 1000 plus the plain code for the Shift form that
// reaches a black key, as 81 for Q and 1081 for Shift+Q.
struct KeyRow {
    int index;
    bool black;
    int code; // the code that reaches the key
    const char* tip;
};

// One row per key: colour, lookup code and tooltip.
const KeyRow keyRows[KeyCount] = {
    {0, false, 81, "字符：Q 琴键：C 简谱：低音1"},
    {1, true, 1081, "字符：Shift+Q 琴键：#C 简谱：低音#1"},
    {2, false, 87, "字符：W 琴键：D 简谱：低音2"},
    {3, true, 1087, "字符：Shift+W 琴键：#D 简谱：低音#2"},
    {4, false, 69, "字符：E 琴键：E 简谱：低音3"},
    {5, false, 82, "字符：R 琴键：F 简谱：低音4"},
    {6, true, 1082, "字符：Shift+R 琴键：#F 简谱：低音#4"},
    {7, false, 84, "字符：T 琴键：G 简谱：低音5"},
    {8, true, 1084, "字符：Shift+T 琴键：#G 简谱：低音#5"},
    {9, false, 65, "字符：A 琴键：A 简谱：低音6"},
    {10, true, 1065, "字符：Shift+A 琴键：#A 简谱：低音#6"},
    {11, false, 83, "字符：S 琴键：B 简谱：低音7"},
    {12, false, 68, "字符：D 琴键：c 简谱：中音1"},
    {13, true, 1068, "字符：Shift+D 琴键：#c 简谱：中音#1"},
    {14, false, 70, "字符：F 琴键：d 简谱：中音2"},
    {15, true, 1070, "字符：Shift+F 琴键：#d 简谱：中音#2"},
    {16, false, 71, "字符：G 琴键：e 简谱：中音3"},
    {17, false, 72, "字符：H 琴键：f 简谱：中音4"},
    {18, true, 1072, "字符：Shift+H 琴键：#f 简谱：中音#4"},
    {19, false, 74, "字符：J 琴键：g 简谱：中音5"},
    {20, true, 1074, "字符：Shift+J 琴键：#g 简谱：中音#5"},
    {21, false, 75, "字符：K 琴键：a 简谱：中音6"},
    {22, true, 1075, "字符：Shift+K 琴键：#a 简谱：中音#6"},
    {23, false, 76, "字符：L 琴键：b 简谱：中音7"},
    {24, false, 186, "字符：; 琴键：c1 简谱：高音1"},
    {25, true, 1186, "字符：Shift+; 琴键：#c1 简谱：高音#1"},
    {26, false, 222, "字符：' 琴键：d1 简谱：高音2"},
    {27, true, 1222, "字符：Shift+' 琴键：#d1 简谱：高音#2"},
    {28, false, 85, "字符：U 琴键：e1 简谱：高音3"},
    {29, false, 73, "字符：i 琴键：f1 简谱：高音4"},
    {30, true, 1073, "字符：Shift+i 琴键：#f1 简谱：高音#4"},
    {31, false, 79, "字符：O 琴键：g1 简谱：高音5"},
    {32, true, 1079, "字符：Shift+O 琴键：#g1 简谱：高音#5"},
    {33, false, 80, "字符：P 琴键：a1 简谱：高音6"},
    {34, true, 1080, "字符：Shift+P 琴键：#a1 简谱：高音#6"},
    {35, false, 219, "字符：[ 琴键：b1 简谱：高音7"},
    {36, false, 90, "字符：Z 琴键：c2 简谱：超高音1"},
    {37, true, 1090, "字符：Shift+Z 琴键：#c2 简谱：超高音#1"},
    {38, false, 88, "字符：X 琴键：d2 简谱：超高音2"},
    {39, true, 1088, "字符：Shift+X 琴键：#d2 简谱：超高音#2"},
    {40, false, 67, "字符：C 琴键：e2 简谱：超高音3"},
    {41, false, 86, "字符：V 琴键：f2 简谱：超高音4"},
    {42, true, 1086, "字符：Shift+V 琴键：#f2 简谱：超高音#4"},
    {43, false, 66, "字符：B 琴键：g2 简谱：超高音5"},
};

class KeyMapRow : public ::testing::TestWithParam<KeyRow> {};

TEST_P(KeyMapRow, ColourCodeAndTooltip) {
    const KeyRow& row = GetParam();
    // Static, so the code lookup and the tooltip list are built once and shared by every
    // instantiated row.
    static const KeyIndexByCode codes;
    static const QStringList tips = keyTips();
    EXPECT_EQ(isBlackKey(row.index), row.black);
    EXPECT_EQ(codes[row.code], row.index);
    EXPECT_TRUE(codes.isPlayingCode(row.code));
    EXPECT_EQ(tips[row.index], QString::fromUtf8(row.tip));
    // whiteKey returns null for exactly the black keys.
    EXPECT_EQ(whiteKey(row.index) == nullptr, row.black);
    // Black keys carry no on-key label.
    EXPECT_EQ(noteNameLabel(row.index).isEmpty(), row.black);
    EXPECT_EQ(pcKeyLabel(row.index).isEmpty(), row.black);
    EXPECT_EQ(numberedLabel(row.index).isEmpty(), row.black);
}

// One test instance per entry of keyRows.
INSTANTIATE_TEST_SUITE_P(AllKeys, KeyMapRow, ::testing::ValuesIn(keyRows));

TEST(KeyIndexByCode, SpecialCodes) {
    const KeyIndexByCode codes;
    struct Case {
        int code;
        int index;
        bool playing;
    };
    // A shifted code whose white key has no black key above it plays the next key up, as Shift+E
    // at 1069 giving F at index 5 and Shift+S at 1083 giving c at 12; Shift+B stays on 43, the top
    // key. Codes that play nothing read as index 0 with isPlayingCode false, which is what tells
    // them apart from Q.
    const Case cases[] = {
        {0, 0, false},    // no key
        {81, 0, true},    // Q really is key 0
        {1081, 1, true},  // Shift+Q plays #C, as its tooltip says
        {1066, 43, true}, // Shift+B: nothing above the top key
        {1069, 5, true},  // Shift+E gives F, a white key
        {1083, 12, true}, // Shift+S gives c
        {1076, 24, true}, {1085, 29, true}, {1219, 36, true},
        {1067, 41, true}, {32, 0, false},   // space
        {49, 0, false},                     // a digit
        {16, 0, false},                     // Shift alone
        {1016, 0, false}, {1254, 0, false}, // highest code that can arise
        {1300, 0, false}, {1301, 0, false}, {-1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(codes[c.code], c.index);
        EXPECT_EQ(codes.isPlayingCode(c.code), c.playing);
    }
}

TEST(KeyIndexByCode, OnlyPlayingKeysAreMapped) {
    const KeyIndexByCode codes;
    int playing = 0;
    // Walks every code below CodeCount, so a stray mapping anywhere in the lookup raises the
    // count.
    for (int code = 0; code < CodeCount; ++code)
        playing += codes.isPlayingCode(code) ? 1 : 0;
    // 26 plain codes and 26 shifted ones.
    EXPECT_EQ(playing, 52);
}

TEST(KeyLabels, ThreeFormsOfWhiteKeys) {
    struct Case {
        int index;
        const char* numbered;
        const char* note;
        const char* pc;
    };
    // Numbered labels put a dot below the digit for keys 0 to 11, nothing for 12 to 23, a dot
    // above for 24 to 35 and a colon above from 36 on, the two lines split by \r\n.
    const Case cases[] = {
        {0, "1\r\n·", "C", "Q"},   {11, "7\r\n·", "B", "S"},  {12, "1\r\n", "c", "D"},
        {23, "7\r\n", "b", "L"},   {24, "·\r\n1", "c1", ";"}, {29, "·\r\n4", "f1", "I"},
        {35, "·\r\n7", "b1", "["}, {36, ":\r\n1", "c2", "Z"}, {43, ":\r\n5", "g2", "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(numberedLabel(c.index), QString::fromUtf8(c.numbered));
        EXPECT_EQ(noteNameLabel(c.index), QString::fromUtf8(c.note));
        EXPECT_EQ(pcKeyLabel(c.index), QString::fromUtf8(c.pc));
    }
}

TEST(WhiteKeyLists, ParallelNamesAndIndexes) {
    // names and indexes run in step: entry j is the prefixed note name of the white key at
    // indexes[j], and entry 14, c1, is key index 24.
    const WhiteKeyLists& lists = whiteKeyLists();
    ASSERT_EQ(lists.names.size(), WhiteKeyCount);
    ASSERT_EQ(lists.indexes.size(), static_cast<std::size_t>(WhiteKeyCount));
    EXPECT_EQ(lists.names.front(), QStringLiteral("琴键：C"));
    EXPECT_EQ(lists.names.back(), QStringLiteral("琴键：g2"));
    EXPECT_EQ(lists.names[14], QStringLiteral("琴键：c1"));
    EXPECT_EQ(lists.indexes[14], 24);
    for (std::size_t j = 0; j < lists.indexes.size(); ++j) {
        EXPECT_FALSE(isBlackKey(lists.indexes[j]));
        EXPECT_EQ(lists.names[static_cast<int>(j)],
                  WhiteKeyNamePrefix + noteNameLabel(lists.indexes[j]));
    }
}

} // namespace
