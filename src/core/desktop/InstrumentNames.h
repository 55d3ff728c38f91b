#pragma once

#include <QStringList>

namespace lumeko {

inline constexpr int InstrumentCount = 128;

// The Chinese names of the 128 General MIDI programs, from the program's resources, in
// program order: entry p names program p. A build without the resource stops the program.
const QStringList& instrumentNames();

} // namespace lumeko
