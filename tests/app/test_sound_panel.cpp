/*
 * Drives the sound panel of the main window with real mouse clicks on its spinner arrows, buttons
 * and instrument label, then compares the panel's label texts with the MIDI messages the fake
 * output devices recorded. The SoundPanelWidgets fixture takes the window, devices and synth from
 * MainWindowTest. Its helpers step a spinner by clicking an arrow a given number of times, and
 * they drive the modal instrument chooser from a zero-delay timer that is queued before the label
 * is pressed. Two tests without the fixture build a panel or bare buttons on their own, to check
 * the geometry of the button row and that the caption geometry keeps a caption's ink whole.
 */
#include "MainWindowFixture.h"

#include "app/Translations.h"
#include "core/keyboard/NoteEngine.h"
#include "core/midi/ShortMessage.h"
#include "ui/common/ClickableLabel.h"
#include "ui/common/WindowFonts.h"
#include "ui/dialogs/InstrumentChooser.h"
#include "ui/keyboard/SoundPanel.h"
#include "ui/keyboard/Spinner.h"
#include "ui/window/MainMenus.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <optional>

using namespace lumeko;

namespace {

class SoundPanelWidgets : public lumeko::testing::MainWindowTest {
protected:
    SoundPanel& panel() { return parts().soundPanel(); }

    // Each pass clicks the arrow once, so the spinner moves one step per click; a count of zero or
    // less clicks nothing.
    void clickUp(Spinner* bar, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(bar->upArrow(), Qt::LeftButton);
    }
    void clickDown(Spinner* bar, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(bar->downArrow(), Qt::LeftButton);
    }

    // Presses the instrument label; `act` runs on the chooser while it is open.
    void openChooser(const std::function<void(InstrumentChooser&)>& act) {
        // Queued before the press, this zero-delay callback runs from the event loop that is
        // spinning while the chooser is open, where the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<InstrumentChooser*>(QApplication::activeModalWidget());
            // ASSERT_NE returns only from this lambda, so with no chooser open the test records a
            // failure and skips act instead of dereferencing null.
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        QTest::mousePress(panel().instrumentLabel(), Qt::LeftButton);
        QTest::mouseRelease(panel().instrumentLabel(), Qt::LeftButton);
    }
};

// A fresh window starts on channel 1 with zero-padded numbers, two digits for channel and pan and
// three for volume, and the label names the start instrument that start-up sends to channel 0
// after the presets.
TEST_F(SoundPanelWidgets, StartsAtChannel1WithTheGlockenspiel) {
    EXPECT_EQ(panel().channelLabel()->text(), QStringLiteral(" 效果 01"));
    EXPECT_EQ(panel().instrumentLabel()->text(), QStringLiteral("钟琴"));
    EXPECT_EQ(panel().volumeLabel()->text(), QStringLiteral(" 音量 100"));
    EXPECT_EQ(panel().panLabel()->text(), QStringLiteral(" 声道 00"));
    EXPECT_EQ(panel().chordLabel()->text(), QStringLiteral(" Major 7th"));
    EXPECT_TRUE(panel().hintLabel()->isVisible());
}

// Each arrow click sends its controller at once: two clicks down from volume 100 send 99 and then
// 98, and the label shows 098. The pan label counts from the centre while the controller does not:
// pan 01 goes out as 65, so 00 stands for 64. Sustain on sends 127, while the mute click adds no
// message and shows only in the synth's channel state.
TEST_F(SoundPanelWidgets, ArrowsAndButtonsReachTheSynthesizerAtOnce) {
    clickDown(panel().volumeSpinner(), 2);
    EXPECT_EQ(panel().volumeLabel()->text(), QStringLiteral(" 音量 098"));
    clickUp(panel().panSpinner());
    EXPECT_EQ(panel().panLabel()->text(), QStringLiteral(" 声道 01"));
    QTest::mouseClick(panel().sustainButton(), Qt::LeftButton);
    EXPECT_TRUE(panel().sustainButton()->isChecked());
    QTest::mouseClick(panel().muteButton(), Qt::LeftButton);
    EXPECT_EQ(devices.takeMessages(),
              (std::vector<std::uint32_t>{midi::controlChange(0, midi::Volume, 99),
                                          midi::controlChange(0, midi::Volume, 98),
                                          midi::controlChange(0, midi::Pan, 65),
                                          midi::controlChange(0, midi::Sustain, 127)}));
    EXPECT_TRUE(synth.channel(0).mute);

    // The top of a bar holds: another click up changes nothing.
    clickUp(panel().channelSpinner(), 20);
    // Twenty clicks from channel 1 would reach 21, but the bar stops at 16, and the instrument
    // label switches to that channel's own preset instrument.
    EXPECT_EQ(panel().channelLabel()->text(), QStringLiteral(" 效果 16"));
    EXPECT_EQ(panel().instrumentLabel()->text(), QStringLiteral("合成效果7"));
    // Six clicks down from 16 land on 10. The sustain button follows the channel shown, so channel
    // 1's sustain does not carry over, and the hint is hidden there.
    clickDown(panel().channelSpinner(), 6);
    EXPECT_EQ(panel().channelLabel()->text(), QStringLiteral(" 效果 10"));
    EXPECT_FALSE(panel().hintLabel()->isVisible());
    EXPECT_FALSE(panel().sustainButton()->isChecked());
}

TEST_F(SoundPanelWidgets, ChoosingAnInstrumentSendsItsProgramAndShowsItsName) {
    // Three clicks from channel 1 reach channel 4, which is MIDI channel 3, and its preset
    // instrument is shown; clearing the record leaves only what the chooser sends.
    clickUp(panel().channelSpinner(), 3);
    EXPECT_EQ(panel().instrumentLabel()->text(), QStringLiteral("电贝司"));
    devices.clear();
    openChooser([](InstrumentChooser& d) {
        EXPECT_TRUE(d.instrumentList()->selectedItems().isEmpty());
        d.instrumentList()->setCurrentRow(33);
        d.okButton()->click();
    });
    // List rows are program numbers: row 33 confirmed with OK goes out as program 33 on MIDI
    // channel 3, and its name replaces the label.
    EXPECT_EQ(devices.takeMessages(), std::vector<std::uint32_t>{midi::programChange(3, 33)});
    EXPECT_EQ(panel().instrumentLabel()->text(), QStringLiteral("电贝司(指弹)"));

    openChooser([](InstrumentChooser& d) {
        // Reopened, the chooser's current row is the instrument last chosen; picking row 0 and
        // then cancelling sends nothing and keeps the label.
        EXPECT_EQ(d.instrumentList()->currentRow(), 33);
        d.instrumentList()->setCurrentRow(0);
        d.cancelButton()->click();
    });
    EXPECT_TRUE(devices.messages().empty());
    EXPECT_EQ(panel().instrumentLabel()->text(), QStringLiteral("电贝司(指弹)"));
}

// Neither a right click nor a left click on channel 10 may open the chooser or send anything; the
// nine channel clicks are expected to be silent too, so changing channel sends no message by
// itself.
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
    QTest::mouseClick(panel().instrumentLabel(), Qt::RightButton);
    // Nine clicks from channel 1 reach channel 10, the percussion channel, before the left click.
    clickUp(panel().channelSpinner(), 9);
    QTest::mouseClick(panel().instrumentLabel(), Qt::LeftButton);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(devices.messages().empty());
}

// Five clicks reach channel 6 and the octave goes up by two before New. New sends exactly the 112
// preset messages, the count start-up sends before its start instrument, and no program change
// follows: channel 1 shows the instrument of program 0 rather than the start instrument, and the
// octave is back to 0 on both label and spinner.
TEST_F(SoundPanelWidgets, NewFromChannel6ReloadsThePresetsAndShowsChannel1) {
    clickUp(panel().channelSpinner(), 5);
    clickUp(panel().octaveSpinner(), 2);
    devices.clear();
    parts().menus().newAction()->trigger();
    EXPECT_EQ(devices.takeMessages().size(), 112u);
    EXPECT_EQ(panel().channelLabel()->text(), QStringLiteral(" 效果 01"));
    EXPECT_EQ(panel().instrumentLabel()->text(), QStringLiteral("大钢琴"));
    EXPECT_EQ(panel().octaveLabel()->text(), QStringLiteral(" 八度音程 0"));
    EXPECT_EQ(panel().octaveSpinner()->value(), 0);
}

// The devices menu lists the mapper item first, then one caption for each output device the fake
// reported at start, then an empty caption for the separator, the input heading and the no-port
// entry; the mapper item is checked, matching the mapper being the device opened at start.
TEST_F(SoundPanelWidgets, TheDeviceMenuOffersTheMapperAndTheDevicesCountedAtStart) {
    QStringList captions;
    for (const QAction* a : parts().menus().devicesMenu()->actions())
        captions << a->text();
    // Below them, after a separator, the input group: here with no input port.
    EXPECT_EQ(captions, (QStringList{"MIDI映射表(&Y)", "Fake Synth", "", "MIDI输入", "无"}));
    EXPECT_TRUE(parts().menus().mapperAction()->isChecked());
}

// The row 长音, 静音, 单音, 和弦 between the box 重复录制回放 (ending at x 377) and the frame
// 显示 (from x 640): the Chinese buttons where and as large as they were always placed, the
// English ones widened to their captions, apart and inside the row.
TEST(SoundPanelRow, ButtonsStayApartAndBetweenTheirNeighboursInEitherLanguage) {
    // The panel is built here without a main window, over a MidiOutput on fake devices and message
    // boxes and a SoundControls for that output; the same controls serve both passes.
    lumeko::testing::FakeMidiOutDevices devices;
    lumeko::testing::FakeMessageBoxes boxes;
    MidiOutput synth{devices, boxes};
    SoundControls controls{synth};
    for (const Language language : {Language::Chinese, Language::English}) {
        SCOPED_TRACE(language == Language::English ? "English" : "Chinese");
        // Only the English pass constructs a Translations, and the optional lives for one pass
        // only, so the Chinese panel is built with none alive; the English panel's Single caption
        // below shows which captions it got.
        std::optional<Translations> english;
        if (language == Language::English)
            english.emplace(Language::English, QString());
        QWidget client;
        const SoundPanel panel({.clientArea = client, .controls = controls});
        const std::vector<QWidget*> row{panel.sustainButton(), panel.muteButton(),
                                        panel.singleNoteButton(), panel.chordButton()};
        // Each button apart from the next.
        for (std::size_t i = 0; i + 1 < row.size(); ++i)
            EXPECT_LT(row[i]->geometry().right(), row[i + 1]->x()) << i;
        // right() is x + width - 1, so the strict checks forbid overlap but allow touching: the
        // first Chinese button, at 388 and 55 wide, ends at 442, before 448.
        EXPECT_GT(row.front()->x(), 377);
        EXPECT_LT(row.back()->geometry().right(), 640);
        if (language == Language::Chinese) {
            // The last rect, at 580 and 49 wide, ends at 628, inside the limit of 640; all four
            // share top 64 and height 17.
            const std::vector<QRect> placed{
                {388, 64, 55, 17}, {448, 64, 55, 17}, {520, 64, 53, 17}, {580, 64, 49, 17}};
            for (std::size_t i = 0; i < row.size(); ++i)
                EXPECT_EQ(row[i]->geometry(), placed[i]) << i;
        } else {
            // The option buttons as wide as their captions need.
            EXPECT_EQ(panel.singleNoteButton()->text(), QStringLiteral("Single"));
            // sizeHint is the width the style asks for with the caption, so an English option
            // button narrower than it would cut its text.
            for (const QRadioButton* option : {panel.singleNoteButton(), panel.chordButton()})
                EXPECT_GE(option->width(), option->sizeHint().width());
        }
    }
}

// A caption cut by its button shows less ink than the same button drawn tall enough: with a
// font taller than 宋体 the descenders of "Loop replay" or "Single" reach past 17 pixels.
TEST(WholeCaptions, CheckAndOptionButtonsAreTallEnoughForTheirCaptions) {
    // A 140 by 17 slot, the same height as the row's Chinese buttons.
    const QRect placed(0, 0, 140, 17);
    // Counts dark pixels, those with gray below 96, in a grab of the button at the given geometry;
    // each comparison adds 0 or 1.
    const auto inkOf = [](QAbstractButton& button, const QRect& geometry) {
        button.setGeometry(geometry);
        const QImage image = button.grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 96;
        return dark;
    };
    for (const QString& caption : {QStringLiteral("重复录制回放"), QStringLiteral("单音"),
                                   QStringLiteral("Loop replay"), QStringLiteral("Single")}) {
        QCheckBox checkBox(caption);
        QRadioButton optionButton(caption);
        for (QAbstractButton* button : {static_cast<QAbstractButton*>(&checkBox),
                                        static_cast<QAbstractButton*>(&optionButton)}) {
            SCOPED_TRACE(caption.toStdString());
            button->setFont(fonts::songTi());
            // QRect's centre uses (top + bottom) / 2, which is 8 for this slot, so the returned
            // geometry may move its middle by at most one pixel.
            const QRect geometry = fonts::wholeCaptionGeometry(*button, placed);
            EXPECT_LE(std::abs(geometry.center().y() - placed.center().y()), 1)
                << "around the same middle";
            // The reference draws the same button 57 pixels tall, with 20 more above and 20 more
            // below, so its caption cannot be cut; the returned geometry may show at most 2 dark
            // pixels fewer.
            const int whole = inkOf(*button, placed.adjusted(0, -20, 0, 20));
            EXPECT_GE(inkOf(*button, geometry), whole - 2);
        }
    }
}

} // namespace
