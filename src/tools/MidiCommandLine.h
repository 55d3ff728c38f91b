#pragma once

#include <QStringList>

#include <cstdio>

// lumeko-vrk parts and from-midi: the parts of a Standard MIDI File, and one part fitted
// onto the 44 keys and saved as a recording file.
namespace lumeko::vrk {

// The usage lines of both commands and their options.
extern const char* const MidiUsage;

// lumeko-vrk parts FILE.mid: one tab-separated line a part, after a header line.
int parts(const QStringList& arguments, std::FILE* out, std::FILE* err);
// lumeko-vrk from-midi FILE.mid OUT.vrk [options]; says on `out` how the part was fitted.
int fromMidi(const QStringList& arguments, std::FILE* out, std::FILE* err);

} // namespace lumeko::vrk
