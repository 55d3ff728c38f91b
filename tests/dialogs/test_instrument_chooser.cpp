/*
 * Tests `InstrumentChooser` and the 128 instrument names it lists. Because
 * `InstrumentChooser::choose` runs the dialog modally and blocks, the fixture's `choose` helper
 * queues a zero-delay timer that finds the active modal dialog and runs the test's action inside
 * that modal loop. A three-second guard timer fails the test and closes any dialog still open. The
 * tests check the names, the dialog's geometry, colours, tab order and screen placement, and what
 * each way of closing the dialog returns.
 */
#include "core/desktop/InstrumentNames.h"
#include "fakes/FakeMessageBoxes.h"
#include "ui/dialogs/InstrumentChooser.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace lumeko;
using lumeko::testing::FakeMessageBoxes;

namespace {

class InstrumentChooserTest : public ::testing::Test {
protected:
    // Opens the chooser with `current` as the name shown, lets `act` work on it while it is
    // modal, and returns when it has closed.
    std::optional<InstrumentChoice> choose(const QString& current,
                                           const std::function<void(InstrumentChooser&)>& act) {
        // Set inside the timer, so a dialog that closed before the action ran is reported.
        bool acted = false;
        // A zero-delay timer fires only once the dialog's own event loop is running, which is when
        // the modal dialog exists.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<InstrumentChooser*>(QApplication::activeModalWidget());
            // A failed assertion here returns only from the lambda, not from `choose`.
            ASSERT_NE(dialog, nullptr);
            acted = true;
            act(*dialog);
        });
        // A dialog that does not close fails the test instead of waiting for ever.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            ADD_FAILURE() << "the chooser stayed open";
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        // The guard is a local object, so when the helper returns it is destroyed and can no
        // longer fire into a later test.
        guard.start(3000);
        const auto choice = InstrumentChooser::choose(current, nullptr);
        EXPECT_TRUE(acted);
        return choice;
    }

    // The next control that Tab moves to.
    static QWidget* nextTabStop(QWidget* from) {
        // The focus chain is circular, so the walk stops when it comes back to `from`; a lone tab
        // stop therefore yields `nullptr`.
        for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
                return w;
        }
        return nullptr;
    }

    static QPoint centreOfRow(InstrumentChooser& d, int row) {
        QListWidget* list = d.instrumentList();
        // Scrolling first puts the row inside the viewport, so a click at its centre lands on it.
        list->scrollToItem(list->item(row));
        return list->visualItemRect(list->item(row)).center();
    }
};

TEST_F(InstrumentChooserTest, TheNamesAreTheProgramsResourcesInProgramOrder) {
    const QStringList& names = instrumentNames();
    ASSERT_EQ(names.size(), 128);
    const std::vector<std::pair<int, const char*>> rows = {
        {0, "大钢琴"},        {4, "电钢琴 1"},      {9, "钟琴"},
        {33, "电贝司(指弹)"}, {52, "人声合唱“啊”"}, {53, "人声“嘟”"},
        {76, "Blown Bottle"}, {113, "Agogo"},       {127, "枪声"},
    };
    for (const auto& [program, name] : rows)
        EXPECT_EQ(names[program], QString::fromUtf8(name)) << program;
}

TEST_F(InstrumentChooserTest, ItIsLaidOutInTwipsAndPlacedByCenterForm) {
    choose(QStringLiteral("钟琴"), [](InstrumentChooser& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择模拟乐器"));
        EXPECT_EQ(d.frameGeometry().size(), QSize(567, 305));
        EXPECT_EQ(d.instrumentList()->geometry(), QRect(8, 8, 545, 230));
        EXPECT_EQ(d.okButton()->geometry(), QRect(320, 244, 69, 21));
        EXPECT_EQ(d.cancelButton()->geometry(), QRect(428, 244, 69, 21));
        EXPECT_EQ(d.okButton()->text(), QStringLiteral("选择(&O)"));
        EXPECT_EQ(d.cancelButton()->text(), QStringLiteral("取消(&C)"));
        EXPECT_EQ(d.instrumentList()->palette().color(QPalette::Base), QColor(255, 224, 192));
        // Tab goes from the list to Cancel and then to OK, in that order.
        EXPECT_EQ(nextTabStop(d.instrumentList()), d.cancelButton());
        EXPECT_EQ(nextTabStop(d.cancelButton()), d.okButton());
        const QRect screen = d.screen()->geometry();
        EXPECT_EQ(d.frameGeometry().topLeft(),
                  QPoint((screen.width() - 567) / 2, (screen.height() - 305) / 3));
        d.cancelButton()->click();
    });
}

TEST_F(InstrumentChooserTest, WaysOfLeavingHandBackTheirChoice) {
    struct Row {
        const char* what;
        QString current;
        std::function<void(InstrumentChooser&)> act;
        std::optional<InstrumentChoice> chosen;
    };
    // Returns an action that clicks the given row; rows call it through a by-reference capture.
    const auto clickRow = [](int row) {
        return [row](InstrumentChooser& d) {
            QTest::mouseClick(d.instrumentList()->viewport(), Qt::LeftButton, {},
                              centreOfRow(d, row));
        };
    };
    const std::vector<Row> rows = {
        {"OK keeps the preselected entry", QStringLiteral("钟琴"),
         [](InstrumentChooser& d) {
             EXPECT_EQ(d.instrumentList()->currentRow(), 9);
             d.okButton()->click();
         },
         InstrumentChoice{QStringLiteral("钟琴"), 9}},
        {"OK takes the clicked entry", QStringLiteral("钟琴"),
         [&](InstrumentChooser& d) {
             clickRow(33)(d);
             d.okButton()->click();
         },
         InstrumentChoice{QStringLiteral("电贝司(指弹)"), 33}},
        {"a double click chooses at once", QStringLiteral("大钢琴"),
         [](InstrumentChooser& d) {
             // A double click: its first press and release, then the second press.
             const QPoint at = centreOfRow(d, 73);
             QTest::mouseClick(d.instrumentList()->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(d.instrumentList()->viewport(), Qt::LeftButton, {}, at);
         },
         InstrumentChoice{QStringLiteral("长笛"), 73}},
        {"OK without a selection gives nothing", QStringLiteral("电贝司"),
         [](InstrumentChooser& d) {
             // "电贝司" does not match any name exactly, so nothing is preselected and OK returns no
             // choice.
             EXPECT_TRUE(d.instrumentList()->selectedItems().isEmpty());
             d.okButton()->click();
         },
         std::nullopt},
        {"cancel after a click gives nothing", QStringLiteral("钟琴"),
         [&](InstrumentChooser& d) {
             clickRow(20)(d);
             d.cancelButton()->click();
         },
         std::nullopt},
        {"closing the window is a cancel", QStringLiteral("钟琴"),
         [&](InstrumentChooser& d) {
             clickRow(20)(d);
             d.close();
         },
         std::nullopt},
        {"Enter takes the entry the arrow keys moved to", QStringLiteral("钟琴"),
         [](InstrumentChooser& d) {
             // Starting from row 9, down, down and up leaves row 10 current.
             QTest::keyClick(d.instrumentList(), Qt::Key_Down);
             QTest::keyClick(d.instrumentList(), Qt::Key_Down);
             QTest::keyClick(d.instrumentList(), Qt::Key_Up);
             QTest::keyClick(d.instrumentList(), Qt::Key_Return);
         },
         InstrumentChoice{QStringLiteral("八音盒"), 10}},
        {"Enter on the focused cancel button gives nothing", QStringLiteral("钟琴"),
         [](InstrumentChooser& d) {
             d.cancelButton()->setFocus();
             // Enter on the focused Cancel button activates Cancel, not the default OK.
             QTest::keyClick(d.cancelButton(), Qt::Key_Enter);
         },
         std::nullopt},
        {"Esc after a click gives nothing", QStringLiteral("钟琴"),
         [&](InstrumentChooser& d) {
             clickRow(20)(d);
             QTest::keyClick(d.instrumentList(), Qt::Key_Escape);
         },
         std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row opens a fresh dialog through the helper.
        const auto choice = choose(row.current, row.act);
        // Asserting first keeps an empty result from being dereferenced below.
        ASSERT_EQ(choice.has_value(), row.chosen.has_value());
        if (choice) {
            EXPECT_EQ(choice->name, row.chosen->name);
            EXPECT_EQ(choice->program, row.chosen->program);
        }
    }
}

} // namespace
