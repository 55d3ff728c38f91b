/*
 * Reads a score by the kind of file: a MIDI file name goes to the MIDI reader, and anything else
 * is read whole and parsed as a numbered score first, falling back to a recording. Every failure
 * returns nothing through fail, which fills the error text only when a pointer was given.
 */
#include "core/score/ScoreFile.h"

#include "core/recording/RecordingFile.h"
#include "core/song/MidiFileReader.h"
#include "core/song/SongParts.h"

#include <QFile>
#include <QFileInfo>

namespace lumeko::score {

namespace {

std::optional<ScoreSong> fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return std::nullopt;
}

std::optional<ScoreSong> readMidiScore(const QString& path, std::optional<int> partNumber,
                                       const QString& title, QString* error) {
    song::MidiReadError readError;
    const auto midi = song::readMidiFile(path, &readError);
    if (!midi)
        return fail(error, readError.message);
    for (const song::SongPart& part : song::songParts(*midi)) {
        // With a part number, the first part with that number is used; without one, the first part
        // that is not percussion.
        if (partNumber ? part.number == *partNumber : !part.percussion)
            return songOfMidiNotes(*midi, song::partNotes(*midi, part), title);
    }
    return fail(error, partNumber ? QStringLiteral("the song has no part %1").arg(*partNumber)
                                  : QStringLiteral("the song has no part to play on the keys"));
}

} // namespace

std::optional<ScoreSong> readScoreFile(const QString& path, std::optional<int> part,
                                       QString* error) {
    const QString title = QFileInfo(path).completeBaseName();
    if (song::isMidiFileName(path))
        return readMidiScore(path, part, title, error);
    QFile file(path);
    // The size is checked before opening, so an oversized file is never read into memory.
    if (QFileInfo(path).size() > MaxRecordingFileBytes)
        return fail(error, QStringLiteral("the file is too large"));
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, file.errorString());
    const QByteArray bytes = file.readAll();
    if (const auto numbered = parseNumberedScore(bytes))
        return songOfNumberedScore(*numbered, title);
    // Bytes that are not a numbered score are taken as a recording; this path sets no error text
    // of its own.
    return songOfRecording(parseRecordingFile(bytes), title);
}

} // namespace lumeko::score
