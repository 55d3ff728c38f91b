#include "ui/window/MainMenus.h"

#include <QMenu>
#include <QMenuBar>

namespace lumeko {

MainMenus::MainMenus(QMenuBar* menuBar)
    : QObject(menuBar)
    , menuBar_(menuBar) {
    mnuFile_ = menuBar->addMenu(QStringLiteral("文件(&F)"));
    mnuNew_ = mnuFile_->addAction(QStringLiteral("新建(&N)"));
    mnuFile_->addSeparator();
    mnuExit_ = mnuFile_->addAction(QStringLiteral("退出(&E)"));

    mnuDevices_ = menuBar->addMenu(QStringLiteral("MIDI设备(&D)"));
    mnuDevsMapper_ = mnuDevices_->addAction(QStringLiteral("MIDI映射表(&Y)"));
    mnuDevsMapper_->setCheckable(true);

    mnuMixer_ = menuBar->addMenu(QStringLiteral("系统(&X)"));
    mnuMixer1_ = mnuMixer_->addAction(QStringLiteral("打开系统音量(&D)"));

    tishi_ = menuBar->addMenu(QStringLiteral("显示(&S)"));
    const QString labelItems[] = {QStringLiteral("简谱(&P)"), QStringLiteral("琴键(&Y)"),
                                  QStringLiteral("键盘按键(&J)")};
    for (std::size_t i = 0; i < tishi1_.size(); ++i) {
        tishi1_[i] = tishi_->addAction(labelItems[i]);
        tishi1_[i]->setCheckable(true);
    }

    liebiao_ = menuBar->addMenu(QStringLiteral("曲目列表(&Q)"));
    QAction* firstList = liebiao_->addAction(QStringLiteral("列表01"));
    firstList->setCheckable(true);
    firstList->setChecked(true);

    mnuHelp_ = menuBar->addMenu(QStringLiteral("帮助(&H)"));
    helpTopics_ = mnuHelp_->addAction(QStringLiteral("功能介绍(&N)"));
    mnuHelp_->addSeparator();
    about_ = mnuHelp_->addAction(QStringLiteral("关于...(&G)"));

    kvtTuopan_ = menuBar->addMenu(QStringLiteral("托盘"));
    kvtTuopan_->addSeparator();
    doNothing_ = kvtTuopan_->addAction(QStringLiteral("什么都不做(&T)"));
    trayExit_ = kvtTuopan_->addAction(QStringLiteral("退出(&F)"));
    // The File menu's exit runs the tray menu's exit.
    connect(mnuExit_, &QAction::triggered, trayExit_, &QAction::trigger);
}

QAction* MainMenus::bangzhu1(int index) const {
    switch (index) {
    case 0:
        return helpTopics_;
    case 11:
        return about_;
    default:
        return nullptr;
    }
}

QAction* MainMenus::kvtTuopan1(int index) const {
    switch (index) {
    case 5:
        return doNothing_;
    case 6:
        return trayExit_;
    default:
        return nullptr;
    }
}

void MainMenus::hideTrayMenu() {
    menuBar_->removeAction(kvtTuopan_->menuAction());
}

} // namespace lumeko
