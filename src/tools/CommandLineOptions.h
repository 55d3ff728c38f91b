#pragma once

#include <QString>

#include <cstdio>
#include <optional>

class QCommandLineParser;

// What every lumeko-vrk command shares: how text is written, how a problem is reported and
// how a numeric option is read.
namespace lumeko::vrk {

// Writes text on `stream`: as UTF-8 bytes, or on Windows to a console as the characters
// themselves, so that Chinese file names read right in a console and in files alike.
void writeText(std::FILE* stream, const QString& text);

// Writes "lumeko-vrk: MESSAGE" as one line on `err`.
void report(std::FILE* err, const QString& message);

// The value of the given option --NAME as a whole number from `lowest` to `highest`;
// nothing, after reporting the range and the value given, when it is anything else.
std::optional<int> wholeNumberOption(const QCommandLineParser& parser, const QString& name,
                                     int lowest, int highest, std::FILE* err);

} // namespace lumeko::vrk
