#include "core/recording/SongList.h"

#include <QDir>

#include <algorithm>

namespace lumeko::songs {

namespace {
const QString FolderName = QStringLiteral("录制");
const QString Extension = QStringLiteral(".vrk");
} // namespace

QString recordingsFolder(const QString& programFolder) {
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + FolderName + QLatin1Char('/');
}

QStringList songNames(const QString& folder) {
    QStringList names;
    const auto files = QDir(folder).entryList(QDir::Files, QDir::Unsorted);
    for (const QString& name : files) {
        if (name.right(Extension.size()).toLower() == Extension)
            names << name;
    }
    // Ordinal order: upper-case letters before lower-case ones, whatever the locale.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(),
                                            b.utf16() + b.size());
    });
    return names;
}

} // namespace lumeko::songs
