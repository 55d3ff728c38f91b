#include "ui/recording/SongListMenu.h"

#include "core/recording/SongList.h"

#include <QAction>
#include <QMenu>

namespace lumeko {

SongListMenu::SongListMenu(QMenu* liebiao, std::function<void(const QString&)> play,
                           QObject* parent)
    : QObject(parent)
    , liebiao_(liebiao)
    , play_(std::move(play)) {
    if (liebiao_->actions().isEmpty())
        liebiao_->addAction(QStringLiteral("列表01"));
    QAction* first = liebiao1(0);
    first->setCheckable(true);
    first->setChecked(true);
    connect(first, &QAction::triggered, this, [this] { liebiao1Click(0); });
}

int SongListMenu::count() const {
    return static_cast<int>(liebiao_->actions().size());
}

QAction* SongListMenu::liebiao1(int index) const {
    return liebiao_->actions().value(index);
}

void SongListMenu::build(const QString& recordingsFolder) {
    folder_ = recordingsFolder;
    const QStringList names = songs::songNames(recordingsFolder);
    for (int i = 0; i < names.size(); ++i) {
        QAction* item = liebiao1(i);
        if (!item) {
            item = liebiao_->addAction(QString());
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, i] { liebiao1Click(i); });
        }
        item->setText(names[i]);
        item->setChecked(false);
    }
    liebiao1(0)->setChecked(true);
}

void SongListMenu::liebiao1Click(int index) {
    const auto items = liebiao_->actions();
    for (QAction* item : items)
        item->setChecked(false);
    QAction* chosen = liebiao1(index);
    chosen->setChecked(true);
    play_(folder_ + chosen->text());
}

} // namespace lumeko
