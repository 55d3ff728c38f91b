#pragma once

#include "core/recording/Recording.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

// Recording files (".vrk"): GBK text, lines ended by CR LF. The writer always produces a
// note-name file with time scale 1; the reader also takes hand-written scores in note
// names or in numbered notation (简谱).
namespace lumeko {

// Lines after this one are not read.
inline constexpr int MaxRecordingFileLines = 99999;
// A larger file is refused without being read: a hundred thousand events take under
// 2 MB, so a file this large is not a recording, and reading it would hold the window.
inline constexpr qint64 MaxRecordingFileBytes = 16 << 20;

// Why a recording file gives no events.
struct RecordingReadError {
    enum class Kind {
        Unreadable,      // missing, not a regular file, or a read failed
        TooLarge,        // larger than MaxRecordingFileBytes
        NoTextConverter, // this Qt cannot decode GBK
    };
    Kind kind = Kind::Unreadable;
    QString reason;
};

// True when the events hold a MIDI input's notes, which a recording file cannot keep as
// they were played.
bool holdsInputNotes(const Recording& events);

// The events as a recording file keeps them. A MIDI input's note press becomes the press of
// the key it stands for (a note off the keys is left out); a note's release becomes a
// release of all keys once no input note is still held, and is left out otherwise. The gaps
// of the events left out go to the next event kept. Velocities are not kept.
Recording fileEventsOf(const Recording& events);

// The text the writer produces for the events (as fileEventsOf keeps them): the header line
// "琴键倍数:1", then four cells a line ("0.100 , C    | "), then one more CR LF. Every press must
// be of a key 0..43 (a release is "抬起") and every gap must be finite; see recordingFileProblem.
QString recordingFileText(const Recording& events);

// Why the events cannot be written, or nothing when they can.
std::optional<QString> recordingFileProblem(const Recording& events);

// Writes the events to path, replacing the file only once the whole text is on disk: a
// failed or interrupted write leaves an existing file as it was. On failure the reason
// goes to *error.
bool writeRecordingFile(const QString& path, const Recording& events, QString* error = nullptr);

// Reads the events of a recording file or score. Nothing when the file cannot be opened or
// read or is too large (why goes to *error); an empty list when it yields no event.
// Memory stays within a few times MaxRecordingFileBytes whatever the file holds.
std::optional<Recording> readRecordingFile(const QString& path,
                                           RecordingReadError* error = nullptr);
// The same for a path given by its own bytes, also one that is not valid in the system's
// encoding.
std::optional<Recording> readRecordingFile(const std::filesystem::path& path,
                                           RecordingReadError* error = nullptr);

// The reader on the bytes of a whole file.
Recording parseRecordingFile(QByteArrayView bytes);

// A note or rest of a numbered score as written, for showing the score with its beats.
struct NumberedItem {
    std::optional<int> key; // the key pressed; nothing for a rest ("0")
    double beats = 0.0;
    std::size_t event = 0; // its press (or, for a rest, its release) in the events
};

// A numbered score (简谱倍数:) read as the reader reads it, with the items that gave events
// and the length of a beat in seconds.
struct NumberedScore {
    Recording events;
    std::vector<NumberedItem> items;
    double beatSeconds = 1.0;
};

// Nothing when the bytes are not a numbered score (or cannot be decoded).
std::optional<NumberedScore> parseNumberedScore(QByteArrayView bytes);

} // namespace lumeko
