#pragma once

#include "core/recording/ExportPerformance.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace lumeko::exporting {

// The longest time between two messages a Standard MIDI File can state (about 77 hours).
inline constexpr std::int64_t MaxDeltaTicks = 0x0FFFFFFF;

// Why the performance cannot be written as a MIDI file, or nothing when it can.
std::optional<QString> midiFileProblem(const Performance& performance);

// A Standard MIDI File of format 0: one track with the tempo, the performance's messages
// and the end of the track, 480 ticks per quarter note. The performance must have no
// midiFileProblem.
QByteArray standardMidiFile(const Performance& performance);

// Writes the MIDI file to path. The file appears only once it is complete: on failure
// nothing is left behind, an existing file keeps its content, and the reason goes to
// *error.
bool writeMidiFile(const QString& path, const Performance& performance, QString* error = nullptr);

} // namespace lumeko::exporting
