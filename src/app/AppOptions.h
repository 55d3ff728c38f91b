#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lumeko {

// The language of the program's texts; Qt's own texts follow it.
enum class Language { Chinese, English };

// The command-line options. The program needs none of them; nothing persists between runs.
struct AppOptions {
    QString soundFont;
    QString audioDriver;
    QString midiLog;
    Language language = Language::Chinese;
    // Libraries' own messages (MIDI and audio back ends) reach standard error.
    bool verbose = false;
    // A recording to play at start, as 播放文件 plays it; empty for none.
    QString playFile;
    // A recording file or score to practise at start; empty for none.
    QString practiceFile;
    // Part of the name of the MIDI input port to open at start.
    QString midiIn;
};

// Answers --help and --version and reports every error of the command line (an unknown
// option or language, a missing value, a second file): prints and returns the exit status,
// or nothing when the program goes on. Needs no application object, so it works without a
// display; the options of the application object (-platform, -display, ...) are accepted
// and left to it.
std::optional<int> answerBeforeApplication(const QStringList& arguments);

// Parses the arguments (those the application object left); on an error prints it and
// returns nothing with exitCode 2.
std::optional<AppOptions> parseAppOptions(const QStringList& arguments, int& exitCode);

} // namespace lumeko
