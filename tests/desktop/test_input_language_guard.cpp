/*
 * Tests InputLanguageGuard against fake input languages with a Chinese input method and two plain
 * layouts. Each tick reads the fake's foreground window and compares it with the main window
 * handle it is given. Only on a tick that finds the window newly in front does the guard list the
 * installed layouts and activate the first that is not an input method: here 0x409, after skipping
 * 0x804. Staying in front does nothing, so an input method chosen by hand is kept.
 */
#include "core/keyboard/InputLanguageGuard.h"

#include "fakes/FakeInputLanguages.h"

#include <gtest/gtest.h>

using namespace lumeko;
using lumeko::testing::FakeInputLanguages;

namespace {

constexpr InputLanguages::WindowHandle MainWindow = 0x1001;
constexpr InputLanguages::WindowHandle OtherProgram = 0x2002;

// Installed: a Chinese IME (0x804), an English layout (0x409), a German layout (0x407).
class InputLanguageGuardTest : public ::testing::Test {
protected:
    InputLanguageGuardTest() {
        system.layouts = {0x804, 0x409, 0x407};
        system.inputMethods = {0x804};
    }

    void tickWith(InputLanguages::WindowHandle foreground) {
        system.foreground = foreground;
        guard.tick(MainWindow);
    }

    FakeInputLanguages system;
    InputLanguageGuard guard{system};
};

TEST_F(InputLanguageGuardTest, FirstTickInFrontSwitchesToTheFirstPlainLanguage) {
    tickWith(MainWindow);
    EXPECT_EQ(system.activated, (std::vector<InputLanguages::Layout>{0x409}));
    EXPECT_EQ(system.lastMaxCount, 25);
}

TEST_F(InputLanguageGuardTest, StayingInFrontLeavesAHandChosenInputMethod) {
    tickWith(MainWindow);
    for (int i = 0; i < 5; ++i)
        tickWith(MainWindow);
    EXPECT_EQ(system.activated.size(), 1u);
    EXPECT_EQ(system.listCalls, 1);
}

TEST_F(InputLanguageGuardTest, LeavingAndComingBackSwitchesOncePerReturn) {
    // Activations fall on the second, sixth and eighth ticks, each the first in front after one
    // elsewhere or hidden, which gives three.
    const InputLanguages::WindowHandle ticks[] = {OtherProgram, MainWindow,   MainWindow, 0, 0,
                                                  MainWindow,   OtherProgram, MainWindow};
    for (const auto foreground : ticks)
        tickWith(foreground);
    EXPECT_EQ(system.activated, (std::vector<InputLanguages::Layout>{0x409, 0x409, 0x409}));
}

TEST_F(InputLanguageGuardTest, NothingHappensWhileTheWindowIsNotInFront) {
    tickWith(OtherProgram);
    tickWith(0); // hidden in the notification area
    EXPECT_FALSE(guard.wasForeground());
    EXPECT_EQ(system.listCalls, 0);
}

TEST_F(InputLanguageGuardTest, OnlyInputMethodsInstalledLeavesTheLanguageAlone) {
    system.layouts = {0x804, 0x411};
    system.inputMethods = {0x804, 0x411};
    tickWith(MainWindow);
    EXPECT_EQ(system.listCalls, 1);
    EXPECT_TRUE(system.activated.empty());
    EXPECT_TRUE(guard.wasForeground());
}

TEST_F(InputLanguageGuardTest, AWindowWithoutHandleIsNeverInFront) {
    system.foreground = 0;
    // A handle of 0 never counts as in front, even when the foreground is 0 too.
    guard.tick(0);
    EXPECT_FALSE(guard.wasForeground());
    EXPECT_EQ(system.listCalls, 0);
}

} // namespace
