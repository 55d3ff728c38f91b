/*
 * Tests `TrayIcon`, which shows the owner window's icon in the notification area with a tooltip
 * and context menu. It also records the window's last normal or maximised state and restores it
 * when the icon is clicked. The fixture gives every test a shown window carrying `appIcon()` and a
 * one-item menu. Activation is simulated by emitting the wrapped `QSystemTrayIcon`'s `activated`
 * signal directly. A separate test checks that `appIcon()` holds a picture for every size the
 * shell and desktops ask for.
 */
#include "ui/common/AppIcon.h"
#include "ui/dialogs/TrayIcon.h"

#include <QMainWindow>
#include <QMenu>

#include <gtest/gtest.h>

using namespace lumeko;

namespace {

class TrayIconTest : public ::testing::Test {
protected:
    TrayIconTest() {
        window.setWindowIcon(appIcon());
        menu.addAction(QStringLiteral("什么都不做(&T)"));
        // The window is shown before any `TrayIcon` is built, so state tracking starts from a
        // visible, normal window.
        window.show();
    }

    QMainWindow window;
    QMenu menu;
};

TEST_F(TrayIconTest, ShowsTheWindowIconWithTheTipAndMenuUntilRemoved) {
    TrayIcon tray(window, menu);
    // Building the tray does not show an icon; only `addIcon` does.
    EXPECT_FALSE(tray.icon().isVisible());
    tray.addIcon();
    tray.setTip(QStringLiteral("Lumeko 8.30"));
    window.setWindowTitle(QStringLiteral("Lumeko 8.30 字符：Q 琴键：C 简谱：低音1"));

    EXPECT_TRUE(tray.icon().isVisible());
    EXPECT_EQ(tray.icon().toolTip(), QStringLiteral("Lumeko 8.30"));
    EXPECT_EQ(tray.icon().contextMenu(), &menu);
    // Equal cache keys show that the tray uses the window's own icon data.
    EXPECT_EQ(tray.icon().icon().cacheKey(), window.windowIcon().cacheKey());

    tray.removeIcon();
    EXPECT_FALSE(tray.icon().isVisible());
}

TEST_F(TrayIconTest, RemembersNormalOrMaximisedButNeverMinimised) {
    TrayIcon tray(window, menu);
    // Minimising never overwrites the remembered state. After maximise then minimise it stays
    // Maximised, and after normal then minimise it stays Normal.
    EXPECT_EQ(tray.stateBeforeHiding(), TrayIcon::RestoreState::Normal);
    window.showMaximized();
    EXPECT_EQ(tray.stateBeforeHiding(), TrayIcon::RestoreState::Maximised);
    window.showMinimized();
    EXPECT_EQ(tray.stateBeforeHiding(), TrayIcon::RestoreState::Maximised);
    window.showNormal();
    EXPECT_EQ(tray.stateBeforeHiding(), TrayIcon::RestoreState::Normal);
    window.showMinimized();
    EXPECT_EQ(tray.stateBeforeHiding(), TrayIcon::RestoreState::Normal);
}

TEST_F(TrayIconTest, LeftClickRestoresAMinimisedWindowInItsRememberedState) {
    TrayIcon tray(window, menu);
    tray.addIcon();
    window.showMaximized();
    window.showMinimized();
    // Emitting the signal stands in for a real left click on the icon.
    emit tray.icon().activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isMaximized());
    EXPECT_TRUE(window.isVisible());

    window.showNormal();
    window.showMinimized();
    emit tray.icon().activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_FALSE(window.isMaximized());
}

TEST_F(TrayIconTest, LeftClickOnAnOpenWindowChangesNothing) {
    TrayIcon tray(window, menu);
    tray.addIcon();
    window.hide();
    // A double-click reason is ignored; only `Trigger` brings the hidden window back.
    emit tray.icon().activated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(window.isVisible()) << "only the first click restores";
    emit tray.icon().activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(window.isVisible());

    const Qt::WindowStates before = window.windowState();
    // A `Trigger` on a window that is already shown and not minimised leaves its state untouched.
    emit tray.icon().activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(window.windowState(), before);
    EXPECT_TRUE(window.isVisible());

    tray.removeIcon();
    window.showMinimized();
    emit tray.icon().activated(QSystemTrayIcon::Trigger);
    // After `removeIcon` the activation no longer reaches the window, so it stays minimised.
    EXPECT_TRUE(window.isMinimized()) << "a removed icon does nothing";
}

TEST(AppIcon, HasAPictureForEverySizeFrom100To200Percent) {
    const QIcon icon = appIcon();
    ASSERT_FALSE(icon.isNull());
    // The window's and the notification area's icons (16, 22, 24 at 100 %, 20 at 125 %, 24 at
    // 150 %, 32 at 200 %) and the larger ones desktops and the Windows shell ask for.
    for (const int size : {16, 20, 22, 24, 32, 40, 48, 64, 96, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        // Every size must be listed in `availableSizes`, not just rendered by scaling, so each one
        // has its own picture.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
    }
}

} // namespace
