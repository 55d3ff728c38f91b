/*
 * Tests KeyLabelControls with a real menu and three check boxes standing in for the window's, plus
 * a caption writer that stores each key's caption by index and counts the writes. Every toggle,
 * from either control, flips one switch and gives both controls the same checked state. It
 * rewrites the captions of all white keys once and leaves black keys untouched. A caption is eight
 * line breaks followed by lines for each label that is switched on.
 */
#include "ui/keyboard/KeyLabelControls.h"

#include "core/keyboard/KeyMap.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

using namespace lumeko;

namespace {

// The 显示 menu, the three check boxes and the 44 key captions, as the main window has them.
class KeyLabelControlsTest : public ::testing::Test {
protected:
    KeyLabelControlsTest() {
        const char* items[] = {"简谱(&P)", "琴键(&Y)", "键盘按键(&J)"};
        const char* boxes[] = {"简谱", "琴键", "键盘按键"};
        for (std::size_t i = 0; i < 3; ++i) {
            menuItems[i] = menu.addAction(QString::fromUtf8(items[i]));
            checkBoxes[i] = new QCheckBox(QString::fromUtf8(boxes[i]), &frame);
        }
        controls = std::make_unique<KeyLabelControls>(
            KeyLabelControls::MenuItems{menuItems[0], menuItems[1], menuItems[2]},
            KeyLabelControls::CheckBoxes{checkBoxes[0], checkBoxes[1], checkBoxes[2]},
            [this](int index, const QString& caption) {
                // The index is used directly as an array position, so it must stay below
                // keymap::KeyCount.
                captions[static_cast<std::size_t>(index)] = caption;
                ++writes;
            });
    }

    std::array<bool, 3> menuChecks() const {
        return {menuItems[0]->isChecked(), menuItems[1]->isChecked(), menuItems[2]->isChecked()};
    }
    std::array<bool, 3> boxChecks() const {
        return {checkBoxes[0]->isChecked(), checkBoxes[1]->isChecked(), checkBoxes[2]->isChecked()};
    }

    QMenu menu;
    QWidget frame;
    std::array<QAction*, 3> menuItems{};
    std::array<QCheckBox*, 3> checkBoxes{};
    std::array<QString, keymap::KeyCount> captions{};
    int writes = 0;
    std::unique_ptr<KeyLabelControls> controls;
};

TEST_F(KeyLabelControlsTest, CheckBoxPutsNoteNamesOnAllWhiteKeysAndChecksTheMenuItem) {
    checkBoxes[1]->click();
    EXPECT_EQ(menuChecks(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(boxChecks(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(writes, keymap::WhiteKeyCount);
    for (int index = 0; index < keymap::KeyCount; ++index) {
        const QString& caption = captions[static_cast<std::size_t>(index)];
        // Black keys keep the null QString the array started with, which shows they were never
        // written.
        if (keymap::isBlackKey(index))
            EXPECT_TRUE(caption.isNull()) << "black key " << index << " was written";
        else
            EXPECT_TRUE(caption.endsWith(keymap::noteNameLabel(index) + "\r\n")) << index;
    }

    // The menu item again clears both controls and the names.
    menuItems[1]->trigger();
    EXPECT_EQ(menuChecks(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(boxChecks(), (std::array<bool, 3>{false, false, false}));
    // With every switch off, key 24's caption is only the eight line breaks.
    EXPECT_EQ(captions[24], QStringLiteral("\r\n").repeated(8));
}

// A triggered menu item must not be echoed by its check box into a second toggle: three triggers
// give exactly three rounds of white-key writes and leave all switches on.
TEST_F(KeyLabelControlsTest, MenuItemTogglesItsSwitchExactlyOnce) {
    for (std::size_t i = 0; i < 3; ++i) {
        menuItems[i]->trigger();
        EXPECT_TRUE(controls->labels().switches()[i]) << i;
        EXPECT_TRUE(checkBoxes[i]->isChecked()) << i;
        EXPECT_TRUE(menuItems[i]->isChecked()) << i;
    }
    EXPECT_EQ(writes, 3 * keymap::WhiteKeyCount);
    // With all three switches on, key 24 shows the padding and then the lines of all three labels
    // in a fixed order.
    EXPECT_EQ(captions[24], QStringLiteral("\r\n").repeated(8) + "·\r\n1\r\nc1\r\n;\r\n");
}

TEST_F(KeyLabelControlsTest, EitherControlTogglesTheSameSwitch) {
    checkBoxes[2]->click();  // PC key on
    menuItems[0]->trigger(); // numbered on
    checkBoxes[0]->click();  // numbered off again, from the other control
    // Traced: PC key on, numbered on, then numbered off from the box, which leaves only the third
    // switch on; key 29 then shows its padding and a single line.
    EXPECT_EQ(controls->labels().switches(), (DisplaySwitches{false, false, true}));
    EXPECT_EQ(menuChecks(), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(boxChecks(), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(captions[29], QStringLiteral("\r\n").repeated(8) + "I\r\n");
}

} // namespace
