#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

// The song list: the recording files and the MIDI files in the folder 录制 beside the program.
namespace lumeko::songs {

// The recordings folder of a program folder, ending with a separator.
QString recordingsFolder(const QString& programFolder);

// A song: its file name as the user reads it, and the file's own path.
struct Song {
    QString name;
    std::filesystem::path path;
};

// The recording files (".vrk" in any case) among the folder's ordinary, visible files, then
// its MIDI files (".mid", ".midi", ".kar"), each group in ascending order of the names'
// UTF-16 code units; none when the folder is missing. A name that is not valid UTF-8 is
// read as GBK.
std::vector<Song> songsIn(const QString& folder);

// The names of songsIn(folder).
QStringList songNames(const QString& folder);

} // namespace lumeko::songs
