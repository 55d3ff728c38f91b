#include "ui/dialogs/InstrumentChooser.h"
#include "core/desktop/InstrumentNames.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiOutDevices.h"
#include "core/midi/ModSynth.h"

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
using lumeko::testing::FakeMidiOutDevices;

namespace {

class InstrumentChooser : public ::testing::Test {
protected:
    // Opens the chooser with `current` as the name shown, lets `act` work on it while it is
    // modal, and returns when it has closed.
    void choose(const QString& current, int currentProgram,
                const std::function<void(FrmSynthInsts&)>& act) {
        synth.setCurInstrument(current, currentProgram);
        bool acted = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<FrmSynthInsts*>(QApplication::activeModalWidget());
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
        guard.start(3000);
        FrmSynthInsts::choose(synth, nullptr);
        EXPECT_TRUE(acted);
    }

    // The next control that Tab moves to.
    static QWidget* nextTabStop(QWidget* from) {
        for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
                return w;
        }
        return nullptr;
    }

    static QPoint centreOfRow(FrmSynthInsts& d, int row) {
        QListWidget* list = d.lstInstruments();
        list->scrollToItem(list->item(row));
        return list->visualItemRect(list->item(row)).center();
    }

    FakeMidiOutDevices devices;
    FakeMessageBoxes boxes;
    ModSynth synth{devices, boxes};
};

TEST_F(InstrumentChooser, TheNamesAreTheProgramsResourcesInProgramOrder) {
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

TEST_F(InstrumentChooser, ItIsLaidOutInTwipsAndPlacedByCenterForm) {
    choose(QStringLiteral("钟琴"), 9, [](FrmSynthInsts& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择模拟乐器"));
        EXPECT_EQ(d.frameGeometry().size(), QSize(567, 305));
        EXPECT_EQ(d.lstInstruments()->geometry(), QRect(8, 8, 545, 230));
        EXPECT_EQ(d.cmdOk()->geometry(), QRect(320, 244, 69, 21));
        EXPECT_EQ(d.cmdCancel()->geometry(), QRect(428, 244, 69, 21));
        EXPECT_EQ(d.cmdOk()->text(), QStringLiteral("选择(&O)"));
        EXPECT_EQ(d.cmdCancel()->text(), QStringLiteral("取消(&C)"));
        EXPECT_EQ(d.lstInstruments()->palette().color(QPalette::Base), QColor(255, 224, 192));
        EXPECT_EQ(nextTabStop(d.lstInstruments()), d.cmdCancel());
        EXPECT_EQ(nextTabStop(d.cmdCancel()), d.cmdOk());
        const QRect screen = d.screen()->geometry();
        EXPECT_EQ(d.frameGeometry().topLeft(),
                  QPoint((screen.width() - 567) / 2, (screen.height() - 305) / 3));
        d.cmdCancel()->click();
    });
}

TEST_F(InstrumentChooser, WaysOfLeavingHandBackTheirChoice) {
    struct Row {
        const char* what;
        QString current;
        std::function<void(FrmSynthInsts&)> act;
        QString name;
        int program;
    };
    const auto clickRow = [](int row) {
        return [row](FrmSynthInsts& d) {
            QTest::mouseClick(d.lstInstruments()->viewport(), Qt::LeftButton, {},
                              centreOfRow(d, row));
        };
    };
    const std::vector<Row> rows = {
        {"OK keeps the preselected entry", QStringLiteral("钟琴"),
         [](FrmSynthInsts& d) {
             EXPECT_EQ(d.lstInstruments()->currentRow(), 9);
             d.cmdOk()->click();
         },
         QStringLiteral("钟琴"), 9},
        {"OK takes the clicked entry", QStringLiteral("钟琴"),
         [&](FrmSynthInsts& d) {
             clickRow(33)(d);
             d.cmdOk()->click();
         },
         QStringLiteral("电贝司(指弹)"), 33},
        {"a double click chooses at once", QStringLiteral("大钢琴"),
         [](FrmSynthInsts& d) {
             // A double click: its first press and release, then the second press.
             const QPoint at = centreOfRow(d, 73);
             QTest::mouseClick(d.lstInstruments()->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(d.lstInstruments()->viewport(), Qt::LeftButton, {}, at);
         },
         QStringLiteral("长笛"), 73},
        {"OK without a selection gives nothing", QStringLiteral("电贝司"),
         [](FrmSynthInsts& d) {
             EXPECT_TRUE(d.lstInstruments()->selectedItems().isEmpty());
             d.cmdOk()->click();
         },
         QString(), -1},
        {"cancel after a click gives nothing", QStringLiteral("钟琴"),
         [&](FrmSynthInsts& d) {
             clickRow(20)(d);
             d.cmdCancel()->click();
         },
         QString(), 9},
        {"closing the window is a cancel", QStringLiteral("钟琴"),
         [&](FrmSynthInsts& d) {
             clickRow(20)(d);
             d.close();
         },
         QString(), 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        choose(row.current, 9, row.act);
        EXPECT_EQ(synth.curInstrumentName(), row.name);
        EXPECT_EQ(synth.curProgram(), row.program);
    }
}

TEST_F(InstrumentChooser, EscapeDoesNotCloseIt) {
    choose(QStringLiteral("钟琴"), 9, [](FrmSynthInsts& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        d.cmdOk()->click();
    });
    EXPECT_EQ(synth.curInstrumentName(), QStringLiteral("钟琴"));
}

} // namespace
