#pragma once

#include "core/recording/Recording.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The file in which the recorder keeps the take being recorded, so that a take that was
// never saved survives the end of the program. Plain UTF-8 text, one line each:
//   lumeko-take 2          the format and its version
//   0.100000 press 12      an event: its gap in seconds, what happened, the key
//   0.300000 release
//   0.200000 note 60 112 12   a MIDI input's note: number, velocity, key (-1: off the keys)
//   0.250000 note-release 60
// Version 1 has no note lines: a take of keys only is written in it, and it is still read. A later
// version may add fields to the event lines; a reader refuses versions it does not know rather than
// guess.
namespace lumeko::takefile {

inline constexpr int FormatVersion = 2;
// A larger file is not a take this program wrote: a hundred thousand events take 2 MB.
inline constexpr qint64 MaxTakeFileBytes = 64 << 20;

QByteArray text(const Recording& take);
// The events of a take file's bytes; nothing when the bytes are not a take file of a known
// version.
std::optional<Recording> parse(QByteArrayView bytes);

// Replaces the file with the take, only once the whole text is on disk. On failure the
// reason goes to *error.
bool write(const QString& path, const Recording& take, QString* error = nullptr);

} // namespace lumeko::takefile
