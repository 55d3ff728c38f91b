#pragma once

#include <QStringList>

#include <cstdio>

// lumeko-vrk to-midi and to-wav: a recording file exported as a Standard MIDI File or as WAV
// audio, sounding as the program plays it with the given settings.
namespace lumeko::vrk {

// Exit status of an export interrupted by Ctrl-C (the output file is not touched).
inline constexpr int Interrupted = 130;

// The usage lines of both commands and their options.
extern const char* const ExportUsage;

// lumeko-vrk to-midi FILE OUT.mid [options]; arguments after the command name.
int toMidi(const QStringList& arguments, std::FILE* err);
// lumeko-vrk to-wav FILE OUT.wav [options]
int toWav(const QStringList& arguments, std::FILE* err);

} // namespace lumeko::vrk
