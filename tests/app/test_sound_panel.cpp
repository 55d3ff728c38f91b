#include "MainWindowFixture.h"

#include "ui/window/MainMenus.h"
#include "ui/dialogs/InstrumentChooser.h"
#include "ui/common/ClickableLabel.h"
#include "ui/keyboard/SoundPanel.h"
#include "ui/keyboard/Spinner.h"
#include "core/midi/ShortMessage.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace lumeko;

namespace {

class SoundPanelWidgets : public lumeko::testing::MainWindowTest {
protected:
    SoundPanel& panel() { return window->soundPanel(); }

    void clickUp(Spinner* bar, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(bar->upArrow(), Qt::LeftButton);
    }
    void clickDown(Spinner* bar, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(bar->downArrow(), Qt::LeftButton);
    }

    // Presses the instrument label; `act` runs on the chooser while it is open.
    void openChooser(const std::function<void(FrmSynthInsts&)>& act) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<FrmSynthInsts*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        QTest::mousePress(panel().lblInstrument(), Qt::LeftButton);
        QTest::mouseRelease(panel().lblInstrument(), Qt::LeftButton);
    }
};

TEST_F(SoundPanelWidgets, StartsAtChannel1WithTheGlockenspiel) {
    EXPECT_EQ(panel().lblChannel()->text(), QStringLiteral(" 效果 01"));
    EXPECT_EQ(panel().lblInstrument()->text(), QStringLiteral("钟琴"));
    EXPECT_EQ(panel().lblVolume()->text(), QStringLiteral(" 音量 100"));
    EXPECT_EQ(panel().lblPan()->text(), QStringLiteral(" 声道 00"));
    EXPECT_EQ(panel().lblChord()->text(), QStringLiteral(" Major 7th"));
    EXPECT_TRUE(panel().lblInfo()->isVisible());
}

TEST_F(SoundPanelWidgets, ArrowsAndButtonsReachTheSynthesizerAtOnce) {
    clickDown(panel().vsbVolume(), 2);
    EXPECT_EQ(panel().lblVolume()->text(), QStringLiteral(" 音量 098"));
    clickUp(panel().vsbPan());
    EXPECT_EQ(panel().lblPan()->text(), QStringLiteral(" 声道 01"));
    QTest::mouseClick(panel().chkSustain(), Qt::LeftButton);
    EXPECT_TRUE(panel().chkSustain()->isChecked());
    QTest::mouseClick(panel().chkMute(), Qt::LeftButton);
    EXPECT_EQ(devices.takeMessages(),
              (std::vector<std::uint32_t>{midi::controlChange(0, midi::Volume, 99),
                                          midi::controlChange(0, midi::Volume, 98),
                                          midi::controlChange(0, midi::Pan, 65),
                                          midi::controlChange(0, midi::Sustain, 127)}));
    EXPECT_TRUE(synth.channel(0).mute);

    // The top of a bar holds: another click up changes nothing.
    clickUp(panel().vsbChannel(), 20);
    EXPECT_EQ(panel().lblChannel()->text(), QStringLiteral(" 效果 16"));
    EXPECT_EQ(panel().lblInstrument()->text(), QStringLiteral("合成效果7"));
    clickDown(panel().vsbChannel(), 6);
    EXPECT_EQ(panel().lblChannel()->text(), QStringLiteral(" 效果 10"));
    EXPECT_FALSE(panel().lblInfo()->isVisible());
    EXPECT_FALSE(panel().chkSustain()->isChecked());
}

TEST_F(SoundPanelWidgets, ChoosingAnInstrumentSendsItsProgramAndShowsItsName) {
    clickUp(panel().vsbChannel(), 3);
    EXPECT_EQ(panel().lblInstrument()->text(), QStringLiteral("电贝司"));
    devices.clear();
    openChooser([](FrmSynthInsts& d) {
        EXPECT_TRUE(d.lstInstruments()->selectedItems().isEmpty());
        d.lstInstruments()->setCurrentRow(33);
        d.cmdOk()->click();
    });
    EXPECT_EQ(devices.takeMessages(), std::vector<std::uint32_t>{midi::programChange(3, 33)});
    EXPECT_EQ(panel().lblInstrument()->text(), QStringLiteral("电贝司(指弹)"));

    openChooser([](FrmSynthInsts& d) {
        EXPECT_EQ(d.lstInstruments()->currentRow(), 33);
        d.lstInstruments()->setCurrentRow(0);
        d.cmdCancel()->click();
    });
    EXPECT_TRUE(devices.messages().empty());
    EXPECT_EQ(panel().lblInstrument()->text(), QStringLiteral("电贝司(指弹)"));
}

TEST_F(SoundPanelWidgets, TheInstrumentLabelIgnoresRightClicksAndThePercussionChannel) {
    // Should a chooser open, this closes it so that the test can fail instead of waiting.
    bool opened = false;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    guard.start(50);
    QTest::mouseClick(panel().lblInstrument(), Qt::RightButton);
    clickUp(panel().vsbChannel(), 9);
    QTest::mouseClick(panel().lblInstrument(), Qt::LeftButton);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(devices.messages().empty());
}

TEST_F(SoundPanelWidgets, NewFromChannel6ReloadsThePresetsAndShowsChannel1) {
    clickUp(panel().vsbChannel(), 5);
    clickUp(panel().vsbOctave(), 2);
    devices.clear();
    window->menus().mnuNew()->trigger();
    EXPECT_EQ(devices.takeMessages().size(), 112u);
    EXPECT_EQ(panel().lblChannel()->text(), QStringLiteral(" 效果 01"));
    EXPECT_EQ(panel().lblInstrument()->text(), QStringLiteral("大钢琴"));
    EXPECT_EQ(panel().lblOctave()->text(), QStringLiteral(" 八度音程 0"));
    EXPECT_EQ(panel().vsbOctave()->value(), 0);
}

TEST_F(SoundPanelWidgets, TheDeviceMenuOffersTheMapperAndTheDevicesCountedAtStart) {
    QStringList captions;
    for (const QAction* a : window->menus().mnuDevices()->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"MIDI映射表(&Y)", "Fake Synth"}));
    EXPECT_TRUE(window->menus().mnuDevsMapper()->isChecked());
}

} // namespace
