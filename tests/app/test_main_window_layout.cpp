/*
 * Checks the main window after start-up through the test fixture, reaching its private parts
 * through MainWindowParts. It checks the fixed client-area size and position, and each control's
 * rectangle, caption and starting value. It also checks the geometry, colours, tips and stacking
 * of the 44 keys, the tab order, the menu tree and painted pixels. Rectangles are compared in the
 * coordinates of each control's container; controls inside the keyboard widget are measured
 * against the client area.
 */
#include "MainWindowFixture.h"

#include "ui/common/ClickableLabel.h"
#include "ui/keyboard/DisplayFrame.h"
#include "ui/keyboard/KeyButton.h"
#include "ui/keyboard/KeyboardWidget.h"
#include "ui/keyboard/SoundPanel.h"
#include "ui/keyboard/Spinner.h"
#include "ui/recording/RecordingFrame.h"
#include "ui/window/MainMenus.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

using namespace lumeko;

namespace {

class MainWindowLayout : public lumeko::testing::MainWindowTest {
protected:
    // A control's rectangle relative to its container, or to the client area for controls
    // whose container is the window.
    QRect placeOf(const QWidget* w) const {
        // Controls parented to the keyboard widget are measured from the client area instead, so
        // key and panel rectangles share one origin.
        const QWidget* container = w->parentWidget();
        if (container == parts().keyboard())
            container = parts().clientArea();
        return QRect(w->mapTo(container, QPoint(0, 0)), w->size());
    }

    // Separators are dropped, so the lists name only real entries; a separator is checked by its
    // action index instead.
    QStringList captions(const QList<QAction*>& actions) const {
        QStringList out;
        for (const QAction* a : actions) {
            if (!a->isSeparator())
                out << a->text();
        }
        return out;
    }
};

// Equal minimum and maximum sizes mean the window cannot be resized; the client area's screen
// position is fixed as well.
TEST_F(MainWindowLayout, ClientAreaIsFixedAt745By353) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(parts().clientArea()->size(), QSize(745, 353));
    EXPECT_EQ(parts().clientArea()->mapToGlobal(QPoint(0, 0)), QPoint(146, 140));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

TEST_F(MainWindowLayout, EveryControlHasItsPlaceCaptionAndInitialValue) {
    const SoundPanel& p = parts().soundPanel();
    const RecordingFrame* f1 = parts().recordingFrame();
    struct Row {
        const char* name;
        const QWidget* widget;
        QRect place;
        // Spinners have no caption, so their rows leave it empty.
        QString caption; // empty: not checked
    };
    // Reads a label's text, a button's text or a group box's title; any other widget yields an
    // empty string.
    const auto text = [](const QWidget* w) {
        if (auto* label = qobject_cast<const QLabel*>(w))
            return label->text();
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            return button->text();
        if (auto* box = qobject_cast<const QGroupBox*>(w))
            return box->title();
        return QString();
    };
    // Each spinner covers the last 20 pixels of its label: channel label 12..124, spinner
    // 104..124. The pan label reads " 声道 00" while its spinner holds 64, and the channel label
    // reads 01 for value 0.
    const std::vector<Row> rows = {
        {"ChannelLabel", p.channelLabel(), {12, 10, 112, 23}, " 效果 01"},
        {"ChannelSpinner", p.channelSpinner(), {104, 12, 20, 21}, {}},
        {"PanLabel", p.panLabel(), {12, 35, 112, 23}, " 声道 00"},
        {"PanSpinner", p.panSpinner(), {104, 37, 20, 21}, {}},
        {"ModulationLabel", p.modulationLabel(), {12, 59, 112, 23}, " 颤音 000"},
        {"ModulationSpinner", p.modulationSpinner(), {104, 61, 20, 21}, {}},
        {"VolumeLabel", p.volumeLabel(), {139, 11, 112, 23}, " 音量 100"},
        {"VolumeSpinner", p.volumeSpinner(), {232, 12, 20, 21}, {}},
        {"ReverbLabel", p.reverbLabel(), {139, 35, 112, 23}, " 混响 000"},
        {"ReverbSpinner", p.reverbSpinner(), {232, 36, 20, 21}, {}},
        {"ChorusLabel", p.chorusLabel(), {139, 59, 112, 23}, " 合声 000"},
        {"ChorusSpinner", p.chorusSpinner(), {232, 60, 20, 21}, {}},
        {"InfoLabel", p.hintLabel(), {296, 16, 149, 13}, "点击选择模拟乐器"},
        {"InstrumentLabel", p.instrumentLabel(), {268, 36, 222, 21}, "钟琴"},
        {"OctaveLabel", p.octaveLabel(), {519, 8, 112, 23}, " 八度音程 0"},
        {"OctaveSpinner", p.octaveSpinner(), {612, 8, 20, 21}, {}},
        {"ChordLabel", p.chordLabel(), {519, 35, 112, 23}, " Major 7th"},
        {"ChordSpinner", p.chordSpinner(), {612, 36, 20, 21}, {}},
        {"DisplayFrame", parts().displayFrame(), {640, 4, 97, 77}, "显示"},
        {"LabelBox(0)",
         parts().displayFrame()->labelBox(LabelKind::Numbered),
         {12, 20, 81, 13},
         "简谱"},
        {"LabelBox(1)",
         parts().displayFrame()->labelBox(LabelKind::NoteName),
         {12, 36, 81, 13},
         "琴键"},
        {"LabelBox(2)",
         parts().displayFrame()->labelBox(LabelKind::PcKey),
         {12, 52, 81, 13},
         "键盘按键"},
        {"RepeatBox", parts().repeatBox(), {264, 64, 113, 17}, "重复录制回放"},
        {"SustainButton", p.sustainButton(), {388, 64, 55, 17}, "长音"},
        {"MuteButton", p.muteButton(), {448, 64, 55, 17}, "静音"},
        {"SingleNote", p.singleNoteButton(), {520, 64, 53, 17}, "单音"},
        {"Chord", p.chordButton(), {580, 64, 49, 17}, "和弦"},
        {"RecordingFrame", f1, {12, 292, 729, 89}, {}},
        {"Start", f1->button(RecordingButton::Start), {24, 4, 85, 25}, "录制开始(&S)"},
        {"End", f1->button(RecordingButton::End), {124, 4, 85, 25}, "录制结束(&E)"},
        {"Replay", f1->button(RecordingButton::Replay), {228, 4, 85, 25}, "录制回放(&O)"},
        {"Stop", f1->button(RecordingButton::Stop), {332, 4, 85, 25}, "停 止(&T)"},
        {"Save", f1->button(RecordingButton::Save), {440, 4, 85, 25}, "保存(&B)"},
        {"PlayFile", f1->button(RecordingButton::PlayFile), {572, 4, 85, 25}, "播放文件(&F)"},
        {"ChartLink", f1->chartLink(), {652, 39, 57, 17}, "按键图示"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.widget, nullptr);
        EXPECT_EQ(placeOf(row.widget), row.place);
        // Every listed control must be visible, not merely created.
        EXPECT_TRUE(row.widget->isVisible());
        if (!row.caption.isEmpty()) {
            EXPECT_EQ(text(row.widget), row.caption);
        }
    }

    struct Bar {
        const char* name;
        const Spinner* bar;
        int minimum, maximum, value;
    };
    const std::vector<Bar> bars = {
        {"ChannelSpinner", p.channelSpinner(), 0, 15, 0},
        {"PanSpinner", p.panSpinner(), 0, 127, 64},
        {"ModulationSpinner", p.modulationSpinner(), 0, 127, 0},
        {"VolumeSpinner", p.volumeSpinner(), 0, 127, 100},
        {"ReverbSpinner", p.reverbSpinner(), 0, 127, 0},
        {"ChorusSpinner", p.chorusSpinner(), 0, 127, 0},
        {"OctaveSpinner", p.octaveSpinner(), -3, 4, 0},
        {"ChordSpinner", p.chordSpinner(), 0, 10, 3},
    };
    // Checks the range and starting value of each spinner.
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(b.bar->minimum(), b.minimum);
        EXPECT_EQ(b.bar->maximum(), b.maximum);
        EXPECT_EQ(b.bar->value(), b.value);
    }

    // The three casts cover the Numbered, NoteName and PcKey boxes in the order of the rows above.
    for (int i = 0; i < 3; ++i) {
        const QCheckBox* box = parts().displayFrame()->labelBox(static_cast<LabelKind>(i));
        EXPECT_FALSE(box->isChecked());
        // The whole indicator shows inside the 13 pixels of height.
        QStyleOptionButton option;
        // The style computes the indicator inside the box's own rectangle; the box passes only if
        // the indicator lies wholly within its 13 pixels of height.
        option.initFrom(box);
        option.rect = box->rect();
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        EXPECT_TRUE(box->rect().contains(indicator)) << i;
    }
    EXPECT_FALSE(parts().repeatBox()->isChecked());
    EXPECT_FALSE(p.sustainButton()->isChecked());
    EXPECT_FALSE(p.muteButton()->isChecked());
    EXPECT_TRUE(p.sustainButton()->isCheckable());
    EXPECT_FALSE(p.singleNoteButton()->isChecked());
    EXPECT_TRUE(p.chordButton()->isChecked());
    using B = RecordingButton;
    // At start only recording and playing a file are possible; End, Replay, Save and Stop wait for
    // a recording or playback.
    for (const auto& [id, enabled] : std::vector<std::pair<B, bool>>{{B::Start, true},
                                                                     {B::End, false},
                                                                     {B::Replay, false},
                                                                     {B::Save, false},
                                                                     {B::PlayFile, true},
                                                                     {B::Stop, false}}) {
        EXPECT_EQ(f1->button(id)->isEnabled(), enabled) << static_cast<int>(id);
    }
    // The chart link is red with a pointing-hand cursor, and the panel labels use a fixed
    // background colour and a fixed font.
    EXPECT_EQ(f1->chartLink()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(f1->chartLink()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(p.channelLabel()->palette().color(QPalette::Window), QColor(255, 224, 192));
    EXPECT_EQ(p.channelLabel()->font().families().value(0), QStringLiteral("SimSun"));
    EXPECT_DOUBLE_EQ(p.channelLabel()->font().pointSizeF(), 10.5);
    EXPECT_TRUE(p.instrumentLabel()->font().bold());
}

// Of 44 keys, 26 are white: three octaves give 21, and indices 36 to 43 add 5 more. White keys
// step 28 pixels but are 37 wide, so neighbours overlap: key 0 starts at 4 and key 2 at 32. A
// black key sits 16 pixels right of the white key below it, so key 1 spans 20 to 49.
TEST_F(MainWindowLayout, KeysHaveTheirGeometryColourFaceTipAndStacking) {
    const KeyboardWidget* keyboard = parts().keyboard();
    int whiteCount = 0;
    for (int index = 0; index < 44; ++index) {
        SCOPED_TRACE(::testing::Message() << "key " << index);
        const KeyButton* key = keyboard->key(index);
        const bool black = (index % 12 == 1 || index % 12 == 3 || index % 12 == 6 ||
                            index % 12 == 8 || index % 12 == 10);
        const QRect place = placeOf(key);
        if (black) {
            const QRect below = placeOf(keyboard->key(index - 1));
            EXPECT_EQ(place, QRect(below.left() + 16, 92, 30, 118));
            EXPECT_EQ(key->face(), QRect(5, 5, 20, 108));
            EXPECT_EQ(key->background(), QColor(Qt::black));
            // Black keys lie above the white keys.
            EXPECT_EQ(keyboard->keyAt(key->geometry().center()), index);
        } else {
            EXPECT_EQ(place, QRect(4 + 28 * whiteCount, 92, 37, 194));
            EXPECT_EQ(key->face(), QRect(5, 5, 27, 184));
            EXPECT_EQ(key->background(), QColor(Qt::white));
            EXPECT_EQ(key->font().families().value(0), QStringLiteral("SimSun"));
            ++whiteCount;
        }
        // Keys carry no text; their notes show through tooltips.
        EXPECT_TRUE(key->text().isEmpty());
    }
    EXPECT_EQ(whiteCount, 26);
    EXPECT_EQ(keyboard->key(29)->toolTip(), QStringLiteral("字符：i 琴键：f1 简谱：高音4"));
    EXPECT_EQ(keyboard->key(30)->toolTip(), QStringLiteral("字符：Shift+i 琴键：#f1 简谱：高音#4"));
    EXPECT_EQ(keyboard->key(1)->toolTip(), QStringLiteral("字符：Shift+Q 琴键：#C 简谱：低音#1"));
}

TEST_F(MainWindowLayout, TheKeyUnderThePointerShowsItsTip) {
    KeyboardWidget* keyboard = parts().keyboard();
    // Black keys 1 and 30 sit beside white keys 2 and 29, so the tip must come from the key
    // actually under the pointer.
    for (const int index : {1, 2, 29, 30}) {
        const QPoint at = pointOnKey(index);
        QHelpEvent help(QEvent::ToolTip, at, keyboard->mapToGlobal(at));
        QApplication::sendEvent(keyboard, &help);
        EXPECT_EQ(QToolTip::text(), keyboard->key(index)->toolTip()) << "key " << index;
    }
}

TEST_F(MainWindowLayout, KeysComeFirstInTheFocusOrderByIndex) {
    std::vector<int> order;
    const QWidget* first = nullptr;
    QWidget* w = parts().keyboard()->key(0);
    // Follows the focus chain from key 0, collecting key indices until the first other visible
    // widget that takes tab focus. The chain is circular, so 500 steps bound the walk.
    for (int guard = 0; guard < 500 && first == nullptr; ++guard, w = w->nextInFocusChain()) {
        if (auto* key = qobject_cast<KeyButton*>(w))
            order.push_back(key->index());
        else if (w->focusPolicy() & Qt::TabFocus && w->isVisible())
            first = w;
    }
    std::vector<int> expected(44);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
    // Keys 0 to 43 come first, in order, and the channel spinner comes right after them.
    EXPECT_EQ(first, parts().soundPanel().channelSpinner());
}

TEST_F(MainWindowLayout, MenuTreeHasItsEntriesInOrderAndNoTrayEntry) {
    EXPECT_EQ(captions(window->menuBar()->actions()),
              (QStringList{"文件(&F)", "MIDI设备(&D)", "系统(&X)", "显示(&S)", "曲目列表(&Q)",
                           "帮助(&H)"}));
    const MainMenus& m = parts().menus();
    EXPECT_EQ(captions(m.fileMenu()->actions()),
              (QStringList{"新建(&N)", "导出MIDI文件(&M)...", "导出音频(&W)...", "跟弹练习(&L)...",
                           "练习记录...", "乐谱(&P)...", "打开MIDI文件(&M)...", "退出(&E)"}));
    // The separator is at index 7, counted among all actions, which the caption list skips.
    EXPECT_TRUE(m.fileMenu()->actions().at(7)->isSeparator());
    EXPECT_EQ(captions(m.devicesMenu()->actions()).value(0), QStringLiteral("MIDI映射表(&Y)"));
    EXPECT_EQ(m.mixerAction()->text(), QStringLiteral("打开系统音量(&D)"));
    EXPECT_EQ(captions(m.displayMenu()->actions()),
              (QStringList{"简谱(&P)", "琴键(&Y)", "键盘按键(&J)"}));
    for (QAction* item : m.labelActions())
        EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(captions(m.songListMenu()->actions()).value(0), QStringLiteral("列表01"));
    // The first song list starts selected.
    EXPECT_TRUE(m.songListMenu()->actions().value(0)->isChecked());
    EXPECT_EQ(m.helpTopicsAction()->text(), QStringLiteral("功能介绍(&N)"));
    EXPECT_EQ(m.aboutAction()->text(), QStringLiteral("关于...(&G)"));
    // The tray menu exists but is absent from the menu bar list above.
    EXPECT_EQ(m.trayMenu()->title(), QStringLiteral("托盘"));
    EXPECT_EQ(m.doNothingAction()->text(), QStringLiteral("什么都不做(&T)"));
    EXPECT_EQ(m.exitAction()->text(), QStringLiteral("退出(&F)"));
}

TEST_F(MainWindowLayout, PaintShowsTheEtchedLineAndTheBlackFrameOfTheKeys) {
    // The pixels come from rendering the client area.
    const QImage image = parts().clientArea()->grab().toImage();
    const auto isBlack = [&](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); };
    // The rectangle from (8, 96) to (736, 281), one pixel outside the visible keys.
    for (const QPoint& corner : {QPoint(8, 96), QPoint(736, 96), QPoint(8, 281), QPoint(736, 281)})
        EXPECT_TRUE(isBlack(corner.x(), corner.y())) << corner.x() << "," << corner.y();
    // Pixels one step outside each side of the frame must not be black.
    for (const QPoint& outside :
         {QPoint(7, 200), QPoint(737, 250), QPoint(300, 95), QPoint(300, 282)})
        EXPECT_FALSE(isBlack(outside.x(), outside.y())) << outside.x() << "," << outside.y();
    // White keys 27 pixels wide with 1-pixel gaps, below the black keys.
    EXPECT_EQ(image.pixelColor(9, 260), QColor(Qt::white));
    // Row 260 lies below the black keys, which end at 92 + 118 = 210. Key 0's face runs from 4 + 5
    // = 9 to 35. Pixel 36 is the black gap, and key 2's face starts at 32 + 5 = 37.
    EXPECT_EQ(image.pixelColor(35, 260), QColor(Qt::white));
    EXPECT_TRUE(isBlack(36, 260));
    EXPECT_EQ(image.pixelColor(37, 260), QColor(Qt::white));
    // The etched line: dark over light along the top.
    EXPECT_LT(image.pixelColor(300, 0).lightness(), image.pixelColor(300, 1).lightness());
}

} // namespace
