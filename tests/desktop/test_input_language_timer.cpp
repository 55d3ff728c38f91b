#include "ui/keyboard/InputLanguageTimer.h"

#include "platform/qt/QtInputLanguages.h"

#include "fakes/FakeInputLanguages.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

using namespace lumeko;

namespace {

TEST(InputLanguageTimer, RunsEverySecondAndKeepsTheInputMethodOff) {
    QMainWindow window;
    auto* key = new QPushButton(&window);
    key->setAttribute(Qt::WA_InputMethodEnabled, true);
    lumeko::testing::FakeInputLanguages system;

    InputLanguageTimer timer(window, system);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_FALSE(window.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(key->testAttribute(Qt::WA_InputMethodEnabled));
}

// Where there are no keyboard layouts to switch, the window with the keyboard focus is in
// front and the plain keyboard is the one language that is not an input method.
TEST(QtInputLanguages, FocusWindowIsForegroundAndThePlainKeyboardIsOffered) {
    QtInputLanguages languages;
    QMainWindow window;
    window.show();
    window.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (QGuiApplication::focusWindow() == nullptr && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_EQ(languages.foregroundWindow(),
              static_cast<InputLanguages::WindowHandle>(window.windowHandle()->winId()));

    const auto layouts = languages.installedLayouts(25);
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_FALSE(languages.isInputMethod(layouts[0]));
    languages.activate(layouts[0]); // resets a composition; nothing to see without one

    InputLanguageGuard guard(languages);
    guard.tick(static_cast<InputLanguages::WindowHandle>(window.windowHandle()->winId()));
    EXPECT_TRUE(guard.wasForeground());
}

} // namespace
