#include "ui/window/MainMenus.h"

#include <QMenu>
#include <QMenuBar>

namespace lumeko {

MainMenus::MainMenus(QMenuBar* menuBar)
    : QObject(menuBar)
    , menuBar_(menuBar) {
    fileMenu_ = menuBar->addMenu(QStringLiteral("文件(&F)"));
    newAction_ = fileMenu_->addAction(QStringLiteral("新建(&N)"));
    fileMenu_->addSeparator();
    QAction* exitAction = fileMenu_->addAction(QStringLiteral("退出(&E)"));

    devicesMenu_ = menuBar->addMenu(QStringLiteral("MIDI设备(&D)"));
    mapperAction_ = devicesMenu_->addAction(QStringLiteral("MIDI映射表(&Y)"));
    mapperAction_->setCheckable(true);

    systemMenu_ = menuBar->addMenu(QStringLiteral("系统(&X)"));
    mixerAction_ = systemMenu_->addAction(QStringLiteral("打开系统音量(&D)"));

    displayMenu_ = menuBar->addMenu(QStringLiteral("显示(&S)"));
    const QString labelItems[] = {QStringLiteral("简谱(&P)"), QStringLiteral("琴键(&Y)"),
                                  QStringLiteral("键盘按键(&J)")};
    for (std::size_t i = 0; i < labelActions_.size(); ++i) {
        labelActions_[i] = displayMenu_->addAction(labelItems[i]);
        labelActions_[i]->setCheckable(true);
    }

    songMenu_ = menuBar->addMenu(QStringLiteral("曲目列表(&Q)"));
    QAction* firstList = songMenu_->addAction(QStringLiteral("列表01"));
    firstList->setCheckable(true);
    firstList->setChecked(true);

    helpMenu_ = menuBar->addMenu(QStringLiteral("帮助(&H)"));
    helpTopics_ = helpMenu_->addAction(QStringLiteral("功能介绍(&N)"));
    helpMenu_->addSeparator();
    about_ = helpMenu_->addAction(QStringLiteral("关于...(&G)"));

    trayMenu_ = menuBar->addMenu(QStringLiteral("托盘"));
    trayMenu_->addSeparator();
    doNothing_ = trayMenu_->addAction(QStringLiteral("什么都不做(&T)"));
    trayExit_ = trayMenu_->addAction(QStringLiteral("退出(&F)"));
    // The File menu's exit runs the tray menu's exit.
    connect(exitAction, &QAction::triggered, trayExit_, &QAction::trigger);
}

void MainMenus::hideTrayMenu() {
    menuBar_->removeAction(trayMenu_->menuAction());
}

} // namespace lumeko
