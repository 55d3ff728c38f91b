#pragma once

#include <QString>
#include <QStringList>

// The song list: the recording files in the folder 录制 beside the program.
namespace lumeko::songs {

// The recordings folder of a program folder, ending with a separator.
QString recordingsFolder(const QString& programFolder);

// The names of the recording files (".vrk" in any case) among the folder's ordinary,
// visible files, in ascending order of their UTF-16 code units; none when the folder is
// missing.
QStringList songNames(const QString& folder);

} // namespace lumeko::songs
