/*
 * Keeps the song-list menu's checkable items in step with the songs of a folder. build() reuses
 * the existing actions by index, adds new ones wired to chooseSong with their index, and records
 * each song's path. chooseSong moves the single check mark and hands a path to the play callback.
 */
#include "ui/recording/SongListMenu.h"

#include "core/recording/FileNames.h"
#include "core/recording/SongList.h"

#include <QAction>
#include <QMenu>

namespace lumeko {

SongListMenu::SongListMenu(QMenu* songListMenu, Play play, QObject* parent)
    : QObject(parent)
    , songMenu_(songListMenu)
    , play_(std::move(play)) {
    // Item 0 exists before build runs, so it is wired here; build wires only the items it adds
    // itself.
    connect(songItem(0), &QAction::triggered, this, [this] { chooseSong(0); });
}

QAction* SongListMenu::songItem(int index) const {
    return songMenu_->actions().value(index);
}

void SongListMenu::build(const QString& recordingsFolder) {
    folder_ = recordingsFolder;
    const auto songs = songs::songsIn(recordingsFolder);
    paths_.clear();
    for (int i = 0; i < int(songs.size()); ++i) {
        QAction* item = songItem(i);
        if (!item) {
            item = songMenu_->addAction(QString());
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, i] { chooseSong(i); });
        }
        item->setText(songs[std::size_t(i)].name);
        item->setChecked(false);
        paths_.push_back(songs[std::size_t(i)].path);
    }
    // Item 0 from the constructor is checked even when the folder had no songs; it then keeps its
    // old caption.
    songItem(0)->setChecked(true);
}

void SongListMenu::chooseSong(int index) {
    const auto items = songMenu_->actions();
    for (QAction* item : items)
        item->setChecked(false);
    QAction* chosen = songItem(index);
    chosen->setChecked(true);
    // Any index at or past paths_ falls back to the folder joined to the caption, with no
    // separator added. This covers item 0 after an empty build and items left over from an
    // earlier, longer build.
    play_(std::size_t(index) < paths_.size() ? paths_[std::size_t(index)]
                                             : filenames::pathOf(folder_ + chosen->text()));
}

} // namespace lumeko
