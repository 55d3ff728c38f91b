#pragma once

#include <QStringList>

#include <cstdio>

// lumeko-vrk score: a recording, numbered score or MIDI file's score as PDF, PNG or text.
namespace lumeko::vrk {

extern const char* const ScoreUsage;

// Needs a QGuiApplication (the PDF and the PNG draw text).
int score(const QStringList& arguments, std::FILE* err);

} // namespace lumeko::vrk
