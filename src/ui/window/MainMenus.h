#pragma once

#include <QObject>

#include <array>

class QAction;
class QMenu;
class QMenuBar;

namespace lumeko {

// The main window's menu tree. Every entry exists from the start; the parts of the program
// that handle an entry connect to its action. Indexed groups keep their documented indexes.
class MainMenus : public QObject {
    Q_OBJECT

public:
    explicit MainMenus(QMenuBar* menuBar);

    // 文件(&F)
    QMenu* fileMenu() const { return fileMenu_; }
    QAction* newAction() const { return newAction_; }
    QAction* exitAction() const { return exitAction_; }
    // MIDI设备(&D): MnuDevs (0) MIDI映射表(&Y); the device menu adds one item per device.
    QMenu* devicesMenu() const { return devicesMenu_; }
    QAction* mapperAction() const { return mapperAction_; }
    // 系统(&X)
    QAction* mixerAction() const { return mixerAction_; }
    // 显示(&S): labelModeAction (0) 简谱(&P), (1) 琴键(&Y), (2) 键盘按键(&J), checkable.
    QMenu* displayMenu() const { return displayMenu_; }
    QAction* labelModeAction(int index) const {
        return labelModeActions_.at(static_cast<std::size_t>(index));
    }
    const std::array<QAction*, 3>& labelModeAction() const { return labelModeActions_; }
    // 曲目列表(&Q): holds 列表01 (songItem 0, checked) until the song list replaces it.
    QMenu* songListMenu() const { return songMenu_; }
    // 帮助(&H): helpAction (0) 功能介绍(&N) and (11) 关于...(&G).
    QMenu* helpMenu() const { return helpMenu_; }
    QAction* helpAction(int index) const;
    // 托盘: the notification icon's pop-up menu, kvt_tuopan1 (5) 什么都不做(&T), (6) 退出(&F).
    QMenu* trayMenu() const { return trayMenu_; }
    QAction* trayMenuAction(int index) const;
    // Takes 托盘 off the menu bar; it serves only as the notification-area pop-up menu.
    void hideTrayMenu();

private:
    QMenuBar* menuBar_;
    QMenu* fileMenu_;
    QAction* newAction_;
    QAction* exitAction_;
    QMenu* devicesMenu_;
    QAction* mapperAction_;
    QMenu* systemMenu_;
    QAction* mixerAction_;
    QMenu* displayMenu_;
    std::array<QAction*, 3> labelModeActions_{};
    QMenu* songMenu_;
    QMenu* helpMenu_;
    QAction* helpTopics_;
    QAction* about_;
    QMenu* trayMenu_;
    QAction* doNothing_;
    QAction* trayExit_;
};

} // namespace lumeko
