#include "core/recording/SongList.h"

#include "core/recording/FileNames.h"

#include <QDir>

#include <algorithm>
#include <system_error>

namespace lumeko::songs {

namespace {
const QString FolderName = QStringLiteral("录制");
const QString Extension = QStringLiteral(".vrk");

// The group a file is listed in: recordings first, then MIDI files; none for other files.
int groupOf(const QString& name) {
    if (name.endsWith(Extension, Qt::CaseInsensitive))
        return 0;
    if (filenames::isMidiFileName(name))
        return 1;
    return -1;
}
} // namespace

QString recordingsFolder(const QString& programFolder) {
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + FolderName + QLatin1Char('/');
}

std::vector<Song> songsIn(const QString& folder) {
    std::vector<Song> songs;
#ifdef Q_OS_WIN
    // Names are UTF-16 there; Qt also knows which files are hidden or system files.
    const auto files = QDir(folder).entryList(QDir::Files, QDir::Unsorted);
    for (const QString& name : files) {
        if (groupOf(name) >= 0)
            songs.push_back({name, filenames::pathOf(QDir(folder).filePath(name))});
    }
#else
    namespace fs = std::filesystem;
    // Listed by the names' own bytes: Qt's listing leaves out names that are not UTF-8.
    std::error_code error;
    for (fs::directory_iterator entry(filenames::pathOf(folder), error), end;
         !error && entry != end; entry.increment(error)) {
        std::error_code typeError;
        if (!entry->is_regular_file(typeError))
            continue;
        const QString name = filenames::displayName(entry->path().filename());
        if (name.startsWith(QLatin1Char('.')))
            continue; // hidden
        if (groupOf(name) >= 0)
            songs.push_back({name, entry->path()});
    }
#endif
    // Ordinal order within each group: upper-case letters before lower-case ones, whatever
    // the locale.
    std::sort(songs.begin(), songs.end(), [](const Song& a, const Song& b) {
        const int groupA = groupOf(a.name);
        const int groupB = groupOf(b.name);
        if (groupA != groupB)
            return groupA < groupB;
        return std::lexicographical_compare(a.name.utf16(), a.name.utf16() + a.name.size(),
                                            b.name.utf16(), b.name.utf16() + b.name.size());
    });
    return songs;
}

QStringList songNames(const QString& folder) {
    QStringList names;
    for (const Song& song : songsIn(folder))
        names << song.name;
    return names;
}

} // namespace lumeko::songs
