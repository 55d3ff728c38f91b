#pragma once

#include "core/recording/Recording.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Recording files (".vrk"): GBK text, lines ended by CR LF. The writer always produces a
// note-name file with time scale 1; the reader also takes hand-written scores in note
// names or in numbered notation (简谱).
namespace lumeko {

// Lines after this one are not read.
inline constexpr int MaxRecordingFileLines = 99999;

// The text the writer produces for the events: the header line "琴键倍数:1", then four
// cells a line ("0.100 , C    | "), then one more CR LF. Every key value must have a name
// (0..43 or ReleaseAllKeys) and every gap must be finite; see recordingFileProblem.
QString recordingFileText(const Recording& events);

// Why the events cannot be written, or nothing when they can.
std::optional<QString> recordingFileProblem(const Recording& events);

// Writes the events to path, replacing the file only once the whole text is on disk: a
// failed or interrupted write leaves an existing file as it was. On failure the reason
// goes to *error.
bool writeRecordingFile(const QString& path, const Recording& events, QString* error = nullptr);

// Reads the events of a recording file or score. Nothing when the file cannot be opened or
// read (the reason goes to *error); an empty list when it yields no event.
std::optional<Recording> readRecordingFile(const QString& path, QString* error = nullptr);

// The reader on the bytes of a whole file.
Recording parseRecordingFile(QByteArrayView bytes);

} // namespace lumeko
