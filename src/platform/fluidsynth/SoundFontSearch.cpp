/*
 * Chooses which SoundFont files the built-in synthesizer may try, and what to report when none
 * will do. A file given by the user is the only candidate, or the problem if it is missing or
 * malformed. Otherwise the system paths (outside Windows) come first, then every .sf2 and .sf3
 * file in the program folders by name. Each is kept only if defect() finds its RIFF layout whole,
 * judged from the chunk headers alone.
 */
#include "platform/fluidsynth/SoundFontSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace lumeko {

namespace {
QStringList programFolders(const QString& programDir) {
    // An unknown program folder adds no places, and programFolder then returns an empty string.
    if (programDir.isEmpty())
        return {};
    // Beside the program in the build tree, and in the installed layout.
    return {
        QDir::cleanPath(QDir(programDir).filePath(QStringLiteral("soundfonts"))),
        QDir::cleanPath(QDir(programDir).filePath(QStringLiteral("../share/lumeko/soundfonts")))};
}
} // namespace

SoundFontSearch::SoundFontSearch(const QString& givenFile, const QStringList& places,
                                 const QString& folder)
    : hasGivenFile_(!givenFile.isEmpty()) {
    // A given file is never replaced by a found one: it is either the sole candidate or the
    // problem.
    if (hasGivenFile_) {
        std::optional<QString> reason;
        if (!QFileInfo(givenFile).isFile())
            reason = synthtexts::translated(synthtexts::MissingFileText);
        else
            reason = defect(givenFile);
        if (reason)
            givenFileProblem_ =
                SynthProblem{SynthProblem::Kind::SoundFontUnusable, givenFile, *reason};
        else
            candidates_ << givenFile;
        return;
    }
    std::optional<SynthProblem> firstBroken;
    for (const QString& place : places) {
        if (!QFileInfo(place).isFile())
            continue;
        if (const auto reason = defect(place)) {
            qWarning("lumeko: skipping the SoundFont %s: %s", qPrintable(place),
                     qPrintable(*reason));
            // Only the first broken file is kept, to be the problem if nothing usable turns up.
            if (!firstBroken)
                firstBroken = SynthProblem{SynthProblem::Kind::NoUsableSoundFont, place, *reason};
        } else {
            candidates_ << place;
        }
    }
    // With no candidates and no broken file, the report points at the folder where SoundFonts
    // belong.
    if (candidates_.isEmpty())
        noneFoundProblem_ = firstBroken.value_or(
            SynthProblem{SynthProblem::Kind::NoUsableSoundFont, folder,
                         synthtexts::translated(synthtexts::NoSoundFontInFolderText)});
}

SoundFontSearch SoundFontSearch::forProgram(const QString& givenFile, const QString& programDir) {
    return {givenFile, givenFile.isEmpty() ? standardPlaces(programDir) : QStringList(),
            programFolder(programDir)};
}

QString SoundFontSearch::programFolder(const QString& programDir) {
    const QStringList folders = programFolders(programDir);
    for (const QString& folder : folders)
        if (QFileInfo(folder).isDir())
            return folder;
    // If none exists as a folder, the build-tree one is named, or an empty string when there are
    // none.
    return folders.value(0);
}

QStringList SoundFontSearch::standardPlaces(const QString& programDir) {
    QStringList places;
#ifndef Q_OS_WIN
    // The system's General MIDI SoundFont. Windows has no such place (and under Wine these
    // paths would reach the host's files).
    places = {QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
              QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
              QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
              QStringLiteral("/usr/share/soundfonts/default.sf2"),
              QStringLiteral("/usr/share/soundfonts/FluidR3_GM.sf2")};
#endif
    for (const QString& folder : programFolders(programDir)) {
        const QDir dir(folder);
        const auto files = dir.entryInfoList({QStringLiteral("*.sf2"), QStringLiteral("*.sf3")},
                                             QDir::Files, QDir::Name);
        for (const QFileInfo& file : files)
            places << file.absoluteFilePath();
    }
    return places;
}

std::optional<QString> SoundFontSearch::defect(const QString& path) {
    using namespace synthtexts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return translated(UnreadableText).arg(file.errorString());
    const qint64 fileSize = file.size();
    const QByteArray header = file.read(12);
    // A SoundFont is a RIFF file of form sfbk: bytes 0–3 read RIFF and bytes 8–11 read sfbk.
    if (header.size() < 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "sfbk")
        return translated(NotASoundFontText);
    // The RIFF size counts what follows its first 8 bytes: a size field of 1000 gives a riffEnd of
    // 1008, so a file of 1000 bytes is cut short.
    const qint64 riffEnd = 8 + qint64(qFromLittleEndian<quint32>(header.constData() + 4));
    if (riffEnd > fileSize)
        return translated(CutShortText).arg(fileSize).arg(riffEnd);
    // The three parts of a SoundFont: its information, its samples and its presets.
    QStringList missing{QStringLiteral("INFO"), QStringLiteral("sdta"), QStringLiteral("pdta")};
    // Walks the top-level chunks, each an id and a little-endian size; 12 bytes are read so that a
    // LIST's type is seen as well.
    for (qint64 at = 12; at + 8 <= riffEnd;) {
        file.seek(at);
        const QByteArray chunk = file.read(12);
        if (chunk.size() < 8)
            break;
        const qint64 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (at + 8 + size > riffEnd)
            return translated(ChunkPastEndText).arg(QString::fromLatin1(chunk.left(4)));
        // A LIST chunk read shorter than 12 bytes carries no type and removes nothing.
        if (chunk.startsWith("LIST") && chunk.size() == 12)
            missing.removeOne(QString::fromLatin1(chunk.mid(8, 4)));
        // Chunks are padded to an even size: a chunk of size 5 at offset 12 is followed by one at
        // 12 + 8 + 5 + 1 = 26.
        at += 8 + size + (size & 1);
    }
    if (!missing.isEmpty())
        return translated(MissingPartText).arg(missing.join(QStringLiteral(", ")));
    return std::nullopt;
}

} // namespace lumeko
