#pragma once

#include "core/recording/Recording.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <optional>

// The commands of lumeko-vrk, the converter between recording files and plain event lines
// ("0.100000 5": the gap in seconds with six decimals, a blank, the key value).
namespace lumeko::vrk {

// The key value of a release in an event line; a press is its key index 0..43.
inline constexpr int ReleaseKeyValue = 9999;

// Exit statuses.
inline constexpr int Success = 0;
inline constexpr int FileError = 1;      // a file that cannot be read or written
inline constexpr int MalformedInput = 2; // a line of standard input that is not an event
inline constexpr int UsageError = 64;

// One event of a recording file (a key's press or a release of all keys) as its line,
// without the line end.
QByteArray eventLine(const RecordingEvent& event);
// The lines of a recording's events, each with its line end, as a recording file keeps
// them: a MIDI input's notes become what the file would hold of them (fileEventsOf).
QByteArray eventLines(const Recording& events);

// The event a line describes: a finite decimal gap of 0 or more (no minus sign, no exponent)
// and a key value 0..43 or ReleaseKeyValue, separated by blanks or tabs. Nothing when the line
// is malformed.
std::optional<RecordingEvent> parseEventLine(QByteArrayView line);

// lumeko-vrk events FILE: prints the events the reader makes of FILE.
int events(const QString& path, std::FILE* out, std::FILE* err);

// lumeko-vrk write FILE: reads event lines from `in` (blank lines are skipped) and writes
// FILE as the recorder's save does. FILE is not touched unless every line is an event.
int write(const QString& path, std::FILE* in, std::FILE* err);

} // namespace lumeko::vrk
