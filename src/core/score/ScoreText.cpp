/*
 * Writes a song as plain text through layoutScore: a header line of title, key, time signature and
 * tempo, then one block of rows for each laid-out line. A block has twice as many rows as the
 * largest chord on its line, at least two: the upper half holds the notes, the lower half the keys
 * that play them. Cells are added column by column, and addCell pads every row of a cell to the
 * same width so the columns line up. noteAt turns a time into the first note of the group starting
 * then or before, for following the player.
 */
#include "core/score/ScoreText.h"

#include <QStringList>

#include <algorithm>

namespace lumeko::score {

namespace {

// How far a player's time may run ahead of a note's own: the player adds the same gaps.
constexpr double TimeTolerance = 0.01;

// The accidental comes before the digit, then one "'" for each octave above or one "," for each
// below, then the underlines and a "." for a dotted column: a flat third an octave below under one
// underline is "b3,_".
QString noteToken(const ScoreSong& song, int index, const LayoutOptions& options,
                  const ScoreColumn& column) {
    const NumberedName name =
        numberedName(song.notes[static_cast<std::size_t>(index)].note, options.tonic);
    QString token = name.accidental + QString::number(name.degree);
    token += QString(name.octave > 0 ? QLatin1Char('\'') : QLatin1Char(','))
                 .repeated(std::abs(name.octave));
    token += QString(QLatin1Char('_')).repeated(column.underlines);
    if (column.dotted)
        token += QLatin1Char('.');
    return token;
}

} // namespace

QString scoreText(const ScoreSong& song, const LayoutOptions& options) {
    QString text;
    if (!song.title.isEmpty())
        text += song.title + QLatin1Char('\n');
    text += QStringLiteral("1=%1").arg(tonicName(options.tonic));
    if (song.beatsKnown)
        text += QStringLiteral("  %1/%2").arg(song.beatsPerBar).arg(song.beatUnit);
    text += QStringLiteral("  ♩=%1\n").arg(qRound(song.quartersPerMinute));

    const ScoreLayout layout = layoutScore(song, options);
    // c runs over all the columns once, across lines, so the columns of each line must come
    // together and in line order.
    std::size_t c = 0;
    for (int line = 0; line < static_cast<int>(layout.lines.size()); ++line) {
        // The stack is at least 1, so a line of rests still has one note row and one key row.
        std::size_t stack = 1;
        const std::size_t first = c;
        while (c < layout.columns.size() && layout.columns[c].line == line)
            stack = std::max(stack, layout.columns[c++].notes.size());
        // Rows: the notes from the top, then the keys from the top.
        QStringList rows(static_cast<qsizetype>(2 * stack));
        // Each cell gives one entry for every row; all of them are padded to the widest entry plus
        // one space, so the next cell starts at the same place in every row.
        auto addCell = [&](const QStringList& cells) {
            qsizetype width = 0;
            for (const QString& cell : cells)
                width = std::max(width, cell.size());
            for (qsizetype r = 0; r < rows.size(); ++r)
                rows[r] += cells[r].leftJustified(width + 1);
        };
        for (std::size_t i = first; i < c; ++i) {
            const ScoreColumn& column = layout.columns[i];
            QStringList cells(rows.size());
            if (column.barBefore) {
                QStringList bar(rows.size(), QStringLiteral("|"));
                addCell(bar);
            }
            const std::size_t count = column.notes.size();
            // A note held across a bar line shows only its dashes in the bottom note row, with no
            // digit or key, and a bar after them when it ends the line.
            if (column.heldNote >= 0) {
                for (int d = 0; d < column.dashes; ++d) {
                    QStringList dash(rows.size());
                    dash[static_cast<qsizetype>(stack - 1)] = QStringLiteral("-");
                    addCell(dash);
                }
                if (i + 1 == c) {
                    QStringList bar(rows.size(), QStringLiteral("|"));
                    addCell(bar);
                }
                continue;
            }
            // A rest is "0" in the bottom note row, with its underlines and dot, and nothing in
            // the key rows.
            if (count == 0)
                cells[static_cast<qsizetype>(stack - 1)] =
                    QStringLiteral("0") + QString(QLatin1Char('_')).repeated(column.underlines) +
                    (column.dotted ? QStringLiteral(".") : QString());
            for (std::size_t k = 0; k < count; ++k) {
                const int index = column.notes[k];
                // Note k, lowest first, goes into row stack - 1 - k, so the lowest note is on the
                // bottom note row; its key goes into row stack + count - 1 - k. With a stack of 2
                // and a chord of two: row 0 the high note, row 1 the low note, row 2 the high
                // note's key, row 3 the low note's.
                const auto row = static_cast<qsizetype>(stack - 1 - k);
                cells[row] = noteToken(song, index, options, column);
                const auto key =
                    keyNameOf(song.notes[static_cast<std::size_t>(index)].note, options.octave);
                cells[static_cast<qsizetype>(stack) + static_cast<qsizetype>(count - 1 - k)] =
                    key.value_or(QStringLiteral("○"));
            }
            addCell(cells);
            for (int d = 0; d < column.dashes; ++d) {
                QStringList dash(rows.size());
                dash[static_cast<qsizetype>(stack - 1)] = QStringLiteral("-");
                addCell(dash);
            }
            const bool lineEnds = i + 1 == c;
            // A line ends in a bar only when the song has beats.
            if (lineEnds && song.beatsKnown) {
                QStringList bar(rows.size(), QStringLiteral("|"));
                addCell(bar);
            }
        }
        text += QLatin1Char('\n');
        for (QString& row : rows) {
            // The padding after the last cell is trimmed from each row.
            while (row.endsWith(QLatin1Char(' ')))
                row.chop(1);
            text += row + QLatin1Char('\n');
        }
    }
    return text;
}

int noteAt(const ScoreSong& song, double seconds) {
    const auto& notes = song.notes;
    // upper_bound finds the first note starting after the time plus the tolerance; the note before
    // it starts the last group, and lower_bound goes back to the first note of that exact start.
    // The notes must be sorted by start. With starts 1.0, 1.0 and 2.0, time 1.5 gives index 0,
    // 1.995 gives index 2, and 0.5 gives -1.
    auto after = std::upper_bound(notes.begin(), notes.end(), seconds + TimeTolerance,
                                  [](double t, const ScoreNote& note) { return t < note.start; });
    if (after == notes.begin())
        return -1;
    const double start = std::prev(after)->start;
    auto group = std::lower_bound(notes.begin(), after, start,
                                  [](const ScoreNote& note, double t) { return note.start < t; });
    return static_cast<int>(group - notes.begin());
}

} // namespace lumeko::score
