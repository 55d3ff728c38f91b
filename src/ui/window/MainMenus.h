#pragma once

#include "core/keyboard/KeyLabels.h"

#include <QObject>

#include <array>

class QAction;
class QMenu;
class QMenuBar;

namespace lumeko {

// The main window's menu tree. Every entry exists from the start; the parts of the program
// that handle an entry connect to its action.
class MainMenus : public QObject {
    Q_OBJECT

public:
    explicit MainMenus(QMenuBar* menuBar);

    // 文件(&F): 新建(&N), then 退出(&E), which runs the tray menu's 退出(&F).
    QMenu* fileMenu() const { return fileMenu_; }
    QAction* newAction() const { return newAction_; }
    // MIDI设备(&D): MIDI映射表(&Y); the device menu adds one item per device.
    QMenu* devicesMenu() const { return devicesMenu_; }
    QAction* mapperAction() const { return mapperAction_; }
    // 系统(&X): 打开系统音量(&D).
    QAction* mixerAction() const { return mixerAction_; }
    // 显示(&S): 简谱(&P), 琴键(&Y), 键盘按键(&J), checkable, in the order of LabelKind.
    QMenu* displayMenu() const { return displayMenu_; }
    QAction* labelAction(LabelKind kind) const {
        return labelActions_.at(static_cast<std::size_t>(kind));
    }
    const std::array<QAction*, LabelKindCount>& labelActions() const { return labelActions_; }
    // 曲目列表(&Q): holds 列表01 (checked) until the song list replaces it.
    QMenu* songListMenu() const { return songMenu_; }
    // 帮助(&H): 功能介绍(&N) and 关于...(&G).
    QAction* helpTopicsAction() const { return helpTopics_; }
    QAction* aboutAction() const { return about_; }
    // 托盘: the notification icon's pop-up menu, 什么都不做(&T) and 退出(&F).
    QMenu* trayMenu() const { return trayMenu_; }
    QAction* doNothingAction() const { return doNothing_; }
    QAction* exitAction() const { return trayExit_; }
    // Takes 托盘 off the menu bar; it serves only as the notification-area pop-up menu.
    void hideTrayMenu();

private:
    QMenuBar* menuBar_;
    QMenu* fileMenu_;
    QAction* newAction_;
    QMenu* devicesMenu_;
    QAction* mapperAction_;
    QAction* mixerAction_;
    QMenu* displayMenu_;
    std::array<QAction*, LabelKindCount> labelActions_{};
    QMenu* songMenu_;
    QAction* helpTopics_;
    QAction* about_;
    QMenu* trayMenu_;
    QAction* doNothing_;
    QAction* trayExit_;
};

} // namespace lumeko
