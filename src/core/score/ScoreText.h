#pragma once

#include "core/score/ScoreLayout.h"

#include <QString>

// The score as plain UTF-8 text: numbered notation with the keys to press below, the lines
// of the laid-out score, bars between "|".
namespace lumeko::score {

// Title, key, time and tempo, then each line: its notes (a chord's highest on top), then its
// key names. A dot above is written "'" after the digit and a dot below ","; underlines "_";
// a dotted note "."; a dash "-" a beat.
QString scoreText(const ScoreSong& song, const LayoutOptions& options);

// The first note of the song's last group starting at or before this time, or -1.
int noteAt(const ScoreSong& song, double seconds);

} // namespace lumeko::score
