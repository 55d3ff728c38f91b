// The on-screen keyboard at the scale in QT_SCALE_FACTOR (ctest runs this program at 100 %, 125 %,
// 150 % and 200 %): a press on any device pixel plays the key painted on that pixel.

#include "core/keyboard/KeyMap.h"
#include "ui/keyboard/KeyButton.h"
#include "ui/keyboard/KeyboardWidget.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace lumeko;

namespace {

const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);

class ScaledKeyboard : public ::testing::Test {
protected:
    ScaledKeyboard() {
        window.resize(745, KeyboardWidget::Top + 200);
        // Neighbours differ in colour: white keys alternate red and white, black keys show
        // the hint, and black is left for the frame and the gaps between the keys.
        int white = 0;
        for (int index = 0; index < keymap::KeyCount; ++index) {
            if (keymap::isBlackKey(index))
                keyboard->setKeyHinted(index, true);
            else if (white++ % 2 == 0)
                keyboard->setKeyRed(index, true);
        }
        QObject::connect(keyboard, &KeyboardWidget::keyMouseDown,
                         [this](int index) { pressed = index; });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The key a press on device pixel (x, y) of the window plays, or -1; the pointer reports
    // the pixel's top-left corner in logical coordinates, as the window system does.
    int keyPressedAt(int x, int y) {
        const qreal ratio = window.devicePixelRatioF();
        const QPointF local(x / ratio, y / ratio);
        const QPointF global = local + QPointF(window.windowHandle()->position());
        pressed = -1;
        QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.windowHandle(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.windowHandle(), &release);
        return pressed;
    }

    // What a key shows, or black where no key is.
    QColor colourOf(int key) const { return key < 0 ? Black : keyboard->key(key)->background(); }

    QWidget window;
    KeyboardWidget* keyboard = new KeyboardWidget(&window);
    int pressed = -1;
};

TEST_F(ScaledKeyboard, RunsAtTheScaleItWasGiven) {
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    ASSERT_FALSE(scale.isEmpty());
    EXPECT_DOUBLE_EQ(window.devicePixelRatioF(), scale.toDouble());
}

TEST_F(ScaledKeyboard, EveryPixelPlaysTheKeyPaintedOnIt) {
    const qreal ratio = window.devicePixelRatioF();
    const QImage shot = window.grab().toImage();
    ASSERT_EQ(shot.width(), std::lround(745 * ratio));
    // The device pixels whose centres lie in the logical pixels from..to - 1.
    const auto pixels = [ratio](int from, int to) {
        std::vector<int> centred;
        for (int pixel = 0; pixel < to * ratio; ++pixel) {
            if (from * ratio <= pixel + 0.5 && pixel + 0.5 < to * ratio)
                centred.push_back(pixel);
        }
        return centred;
    };
    // Rows along the frame's top and bottom, through the black keys and their lower ends, and
    // through the white keys alone; every device pixel across the frame.
    const int top = KeyboardWidget::Top;
    for (const int logicalRow :
         {top + 4, top + 5, top + 60, top + 112, top + 113, top + 150, top + 188, top + 189}) {
        for (const int y : pixels(logicalRow, logicalRow + 1)) {
            for (const int x : pixels(8, 737)) {
                const int key = keyPressedAt(x, y);
                ASSERT_EQ(shot.pixelColor(x, y).name().toStdString(),
                          colourOf(key).name().toStdString())
                    << "device pixel (" << x << ", " << y << ") plays key " << key;
            }
        }
    }
}

} // namespace
