#pragma once

#include "core/score/ScoreSong.h"

#include <QString>

#include <optional>

namespace lumeko::score {

// The score of a file: a Standard MIDI File's part (by its number; nothing: the first part
// for the keys), a numbered score with its beats, or a recording in note names. Nothing,
// with the reason in *error, when the file cannot be read or has no such part. The title is
// the file's name without its extension.
std::optional<ScoreSong> readScoreFile(const QString& path, std::optional<int> part = {},
                                       QString* error = nullptr);

} // namespace lumeko::score
