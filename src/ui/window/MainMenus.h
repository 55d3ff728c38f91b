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
    QMenu* mnuFile() const { return mnuFile_; }
    QAction* mnuNew() const { return mnuNew_; }
    QAction* mnuExit() const { return mnuExit_; }
    // MIDI设备(&D): MnuDevs (0) MIDI映射表(&Y); the device menu adds one item per device.
    QMenu* mnuDevices() const { return mnuDevices_; }
    QAction* mnuDevsMapper() const { return mnuDevsMapper_; }
    // 系统(&X)
    QAction* mnuMixer1() const { return mnuMixer1_; }
    // 显示(&S): tishi1 (0) 简谱(&P), (1) 琴键(&Y), (2) 键盘按键(&J), checkable.
    QMenu* tishi() const { return tishi_; }
    QAction* tishi1(int index) const { return tishi1_.at(static_cast<std::size_t>(index)); }
    const std::array<QAction*, 3>& tishi1() const { return tishi1_; }
    // 曲目列表(&Q): holds 列表01 (liebiao1 0, checked) until the song list replaces it.
    QMenu* liebiao() const { return liebiao_; }
    // 帮助(&H): bangzhu1 (0) 功能介绍(&N) and (11) 关于...(&G).
    QMenu* mnuHelp() const { return mnuHelp_; }
    QAction* bangzhu1(int index) const;
    // 托盘: the notification icon's pop-up menu, kvt_tuopan1 (5) 什么都不做(&T), (6) 退出(&F).
    QMenu* kvtTuopan() const { return kvtTuopan_; }
    QAction* kvtTuopan1(int index) const;
    // Takes 托盘 off the menu bar; it serves only as the notification-area pop-up menu.
    void hideTrayMenu();

private:
    QMenuBar* menuBar_;
    QMenu* mnuFile_;
    QAction* mnuNew_;
    QAction* mnuExit_;
    QMenu* mnuDevices_;
    QAction* mnuDevsMapper_;
    QMenu* mnuMixer_;
    QAction* mnuMixer1_;
    QMenu* tishi_;
    std::array<QAction*, 3> tishi1_{};
    QMenu* liebiao_;
    QMenu* mnuHelp_;
    QAction* helpTopics_;
    QAction* about_;
    QMenu* kvtTuopan_;
    QAction* doNothing_;
    QAction* trayExit_;
};

} // namespace lumeko
