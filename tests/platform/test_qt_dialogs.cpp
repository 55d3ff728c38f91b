/*
 * Tests the Qt file dialog and message box wrappers by driving the real modal dialogs. Before each
 * blocking call, whenShown queues an action with a zero-delay timer. The modal dialog's own event
 * loop runs that action, which finds the dialog as the active modal widget, checks or fills it,
 * and closes it. Closing the dialog lets the blocking call return with the dialog's result.
 */
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtMessageBoxes.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace lumeko;

namespace {

// Runs `act` on the modal dialog of type T once it is shown.
template <typename T>
void whenShown(std::function<void(T&)> act) {
    // A zero-delay timer fires only once an event loop runs. Here that is the loop the modal
    // dialog starts, so the dialog already exists when the action runs.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // On failure, ASSERT_NE ends only this lambda, not the test.
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

TEST(QtFileDialogs, TheOpenDialogAcceptsATypedNameThatDoesNotExist) {
    QTemporaryDir dir;
    // The name lies inside an existing folder but is never created, so the dialog must accept a
    // file that does not exist.
    const QString missing = dir.filePath(QStringLiteral("没有.vrk"));
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(missing);
        // What the dialog's Open button does.
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    QtFileDialogs dialogs;
    // The typed path must come back unchanged as the chosen name.
    EXPECT_EQ(dialogs.openFileName(QStringLiteral("录制文件"), QStringLiteral("录制文件(*.vrk)")),
              missing);
}

TEST(QtMessageBoxes, PlainBoxesShowNoIcon) {
    QtMessageBoxes boxes;
    whenShown<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box.text(), QStringLiteral("播放的文件不存在！"));
        box.accept();
    });
    boxes.plain(QStringLiteral("Lumeko"), QStringLiteral("播放的文件不存在！"));

    whenShown<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
        // Clicking Yes must make plainQuestion answer Yes.
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(
        boxes.plainQuestion(QStringLiteral("Lumeko"), QStringLiteral("文件已经存在，需要覆盖吗?")),
        MessageBoxes::Answer::Yes);
}

TEST(QtMessageBoxes, EveryBoxIsAtLeastAsWideAsItsTitle) {
    // A short text under a long title, as "Lumeko" over "好" or "About Lumeko..." over the
    // version lines.
    const QString title =
        QStringLiteral("关于Lumeko... About Lumeko, a title longer than its text");
    // The title is measured in the system title font, the width the box's frame needs to show it
    // whole.
    const int titleWidth =
        QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).horizontalAdvance(title);
    QtMessageBoxes boxes;
    const std::vector<std::pair<const char*, std::function<void()>>> kinds = {
        {"critical", [&] { boxes.critical(title, QStringLiteral("好")); }},
        {"information", [&] { boxes.information(title, QStringLiteral("好")); }},
        {"warning", [&] { boxes.warning(title, QStringLiteral("好")); }},
        {"question", [&] { boxes.question(title, QStringLiteral("好")); }},
        {"plain", [&] { boxes.plain(title, QStringLiteral("好")); }},
        {"plain question", [&] { boxes.plainQuestion(title, QStringLiteral("好")); }},
    };
    // Each kind shows one box, which its first button closes whatever buttons that kind has. The
    // shown flag proves the action ran for that kind.
    for (const auto& [kind, show] : kinds) {
        SCOPED_TRACE(kind);
        bool shown = false;
        whenShown<QMessageBox>([&](QMessageBox& box) {
            shown = true;
            EXPECT_EQ(box.windowTitle(), title);
            // The width must strictly exceed the title's width.
            EXPECT_GT(box.width(), titleWidth);
            box.buttons().first()->click();
        });
        show();
        EXPECT_TRUE(shown);
    }
}

} // namespace
