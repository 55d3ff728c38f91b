#include "core/keyboard/KeyLabels.h"

#include "core/keyboard/KeyMap.h"

#include <gtest/gtest.h>

using namespace lumeko;

namespace {

const QString Lead = QStringLiteral("\r\n").repeated(8);

struct CaptionRow {
    DisplaySwitches switches; // numbered, note name, PC key
    const char* afterLead;    // what follows the eight line breaks on key 24 (";", "c1")
};

class WhiteKeyCaption : public ::testing::TestWithParam<CaptionRow> {};

// Every combination of the three switches on white key 24: the kinds always come in the
// order numbered notation, note name, PC key, each ended by CR LF.
TEST_P(WhiteKeyCaption, Key24) {
    const auto& row = GetParam();
    EXPECT_EQ(keyCaption(24, row.switches), Lead + QString::fromUtf8(row.afterLead));
}

INSTANTIATE_TEST_SUITE_P(AllCombinations, WhiteKeyCaption,
                         ::testing::Values(CaptionRow{{false, false, false}, ""},
                                           CaptionRow{{true, false, false}, "·\r\n1\r\n"},
                                           CaptionRow{{false, true, false}, "c1\r\n"},
                                           CaptionRow{{false, false, true}, ";\r\n"},
                                           CaptionRow{{true, true, false}, "·\r\n1\r\nc1\r\n"},
                                           CaptionRow{{true, false, true}, "·\r\n1\r\n;\r\n"},
                                           CaptionRow{{false, true, true}, "c1\r\n;\r\n"},
                                           CaptionRow{{true, true, true},
                                                      "·\r\n1\r\nc1\r\n;\r\n"}));

TEST(KeyCaption, OctaveDotsOfTheFourRanges) {
    const DisplaySwitches numbered{true, false, false};
    EXPECT_EQ(keyCaption(0, numbered), Lead + "1\r\n·\r\n");
    EXPECT_EQ(keyCaption(12, numbered), Lead + "1\r\n\r\n");
    EXPECT_EQ(keyCaption(43, numbered), Lead + ":\r\n5\r\n");
}

TEST(KeyCaption, Key29ShowsUpperCaseI) {
    EXPECT_EQ(keyCaption(29, {false, false, true}), Lead + "I\r\n");
}

TEST(KeyCaption, BlackKeysStayEmptyInEveryCombination) {
    for (int bits = 0; bits < 8; ++bits) {
        const DisplaySwitches switches{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        for (int index = 0; index < keymap::KeyCount; ++index) {
            if (keymap::isBlackKey(index))
                EXPECT_TRUE(keyCaption(index, switches).isEmpty()) << index << " " << bits;
            else
                EXPECT_TRUE(keyCaption(index, switches).startsWith(Lead)) << index;
        }
    }
}

TEST(KeyLabels, StartOffAndToggleOneSwitchAtATime) {
    KeyLabels labels;
    EXPECT_EQ(labels.switches(), (DisplaySwitches{false, false, false}));
    labels.toggle(LabelKind::PcKey);
    labels.toggle(LabelKind::Numbered);
    EXPECT_EQ(labels.switches(), (DisplaySwitches{true, false, true}));
    // Switched on in the other order, the digit still comes above the PC key.
    EXPECT_EQ(labels.caption(24), Lead + "·\r\n1\r\n;\r\n");
    labels.toggle(LabelKind::PcKey);
    EXPECT_EQ(labels.switches(), (DisplaySwitches{true, false, false}));
}

} // namespace
