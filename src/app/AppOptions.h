#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lumeko {

// The command-line options. The program needs none of them; nothing persists between runs.
struct AppOptions {
    QString soundFont;
    QString audioDriver;
    QString midiLog;
    QString practiceFile;
    // Part of the name of the MIDI input port to open at start.
    QString midiIn;
};

// Parses the arguments; prints help or version and returns nothing when the program
// should end at once (exitCode tells with which status).
std::optional<AppOptions> parseAppOptions(const QStringList& arguments, int& exitCode);

} // namespace lumeko
