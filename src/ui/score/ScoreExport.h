#pragma once

#include "core/score/ScoreLayout.h"

#include <QString>

namespace lumeko {

// Writes the score as a PDF (A4, the song's name as title, key and tempo, page numbers), a
// PNG or UTF-8 text, chosen by the path's extension (.pdf, .png, .txt); any other
// extension is refused. On failure the reason goes to *error. Needs a QGuiApplication for
// its fonts (the PDF and the PNG).
bool exportScore(const QString& path, const score::ScoreSong& song,
                 const score::LayoutOptions& options, QString* error = nullptr);

// The line under the title: "1=C  4/4  ♩=120".
QString scoreHeading(const score::ScoreSong& song, int tonic);

} // namespace lumeko
