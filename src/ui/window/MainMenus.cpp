#include "ui/window/MainMenus.h"

#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace lumeko {

MainMenus::MainMenus(QMenuBar* menuBar)
    : QObject(menuBar)
    , menuBar_(menuBar) {
    fileMenu_ = menuBar->addMenu(tr("文件(&F)"));
    newAction_ = fileMenu_->addAction(tr("新建(&N)"));
    fileMenu_->addSeparator();
    QAction* exitAction = fileMenu_->addAction(tr("退出(&E)"));

    devicesMenu_ = menuBar->addMenu(tr("MIDI设备(&D)"));
    mapperAction_ = devicesMenu_->addAction(tr("MIDI映射表(&Y)"));
    mapperAction_->setCheckable(true);

    QMenu* systemMenu = menuBar->addMenu(tr("系统(&X)"));
    mixerAction_ = systemMenu->addAction(tr("打开系统音量(&D)"));

    displayMenu_ = menuBar->addMenu(tr("显示(&S)"));
    const QString labelItems[] = {tr("简谱(&P)"), tr("琴键(&Y)"), tr("键盘按键(&J)")};
    for (std::size_t i = 0; i < labelActions_.size(); ++i) {
        labelActions_[i] = displayMenu_->addAction(labelItems[i]);
        labelActions_[i]->setCheckable(true);
    }

    songMenu_ = menuBar->addMenu(tr("曲目列表(&Q)"));
    QAction* firstList = songMenu_->addAction(tr("列表01"));
    firstList->setCheckable(true);
    firstList->setChecked(true);

    QMenu* helpMenu = menuBar->addMenu(tr("帮助(&H)"));
    helpTopics_ = helpMenu->addAction(tr("功能介绍(&N)"));
    helpMenu->addSeparator();
    about_ = helpMenu->addAction(tr("关于...(&G)"));

    trayMenu_ = menuBar->addMenu(tr("托盘"));
    trayMenu_->addSeparator();
    doNothing_ = trayMenu_->addAction(tr("什么都不做(&T)"));
    trayExit_ = trayMenu_->addAction(tr("退出(&F)"));
    // The File menu's exit runs the tray menu's exit.
    connect(exitAction, &QAction::triggered, trayExit_, &QAction::trigger);

    // Alt with a letter plays a key, so the menus are reached by Alt alone (Qt's menu bar
    // navigation), the mouse, and F10, which opens the first menu.
    auto* openMenus = new QShortcut(QKeySequence(Qt::Key_F10), menuBar);
    connect(openMenus, &QShortcut::activated, this,
            [this] { menuBar_->setActiveAction(fileMenu_->menuAction()); });
}

void MainMenus::hideTrayMenu() {
    menuBar_->removeAction(trayMenu_->menuAction());
}

} // namespace lumeko
