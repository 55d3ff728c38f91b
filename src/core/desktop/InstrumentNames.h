#pragma once

#include <QStringList>

namespace lumeko {

inline constexpr int InstrumentCount = 128;

// The translation context of instrument names, the 128 programs' and the channel presets'.
inline constexpr const char* InstrumentNamesContext = "InstrumentNames";

// The Chinese names of the 128 General MIDI programs, in program order: entry p names
// program p. They are what the program keeps and compares; shownInstrumentName gives the
// text a user reads.
const QStringList& instrumentNames();

// An instrument name in the interface's language.
QString shownInstrumentName(const QString& name);

} // namespace lumeko
