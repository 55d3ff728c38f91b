#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace lumeko {

// The menu 曲目列表(&Q): its items songItem name the songs of the recordings folder as it
// was at start; choosing one moves the check mark there and plays the song's file.
class SongListMenu : public QObject {
    Q_OBJECT

public:
    using Play = std::function<void(const std::filesystem::path& path)>;

    // songListMenu holds item 0 (列表01), checkable and checked, already; play gets the path
    // of the chosen item.
    SongListMenu(QMenu* songListMenu, Play play, QObject* parent = nullptr);

    // Lists the folder's songs as items 0, 1, ...; item 0 keeps its caption when there is
    // none. Item 0 ends up checked.
    void build(const QString& recordingsFolder);

    QAction* songItem(int index) const;
    void chooseSong(int index);

private:
    QMenu* songMenu_;
    Play play_;
    QString folder_;
    // The file of each item, by index; an item without a song names its caption in the
    // folder.
    std::vector<std::filesystem::path> paths_;
};

} // namespace lumeko
