#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace lumeko {

// The menu 曲目列表(&Q): its items songItem name the songs of the recordings folder as it
// was at start; choosing one moves the check mark there and plays the song's file.
class SongListMenu : public QObject {
    Q_OBJECT

public:
    // songListMenu holds item 0 (列表01) already; play gets the path of the chosen item.
    SongListMenu(QMenu* songListMenu, std::function<void(const QString& path)> play,
                 QObject* parent = nullptr);

    // Lists the folder's songs as items 0, 1, ...; item 0 keeps its caption when there is
    // none. Item 0 ends up checked.
    void build(const QString& recordingsFolder);

    int count() const;
    QAction* songItem(int index) const;
    void chooseSong(int index);

private:
    QMenu* songMenu_;
    std::function<void(const QString&)> play_;
    QString folder_;
};

} // namespace lumeko
