/*
 * Implements the score command: it parses the octave, key and part options, checks OUT's
 * extension, reads the song and hands it with layout options to exportScore. Each failed check
 * reports on err and returns at once. Bad arguments give UsageError. A song that cannot be read,
 * holds no note or cannot be written gives FileError. Only a written file gives Success.
 */
#include "tools/ScoreCommandLine.h"

#include "core/score/ScoreFile.h"
#include "core/score/ScoreLayout.h"
#include "tools/CommandLineOptions.h"
#include "tools/VrkCommands.h"
#include "ui/score/ScoreExport.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <limits>
#include <optional>

namespace lumeko::vrk {

const char* const ScoreUsage =
    "\n"
    "Score:  lumeko-vrk score FILE OUT.{pdf,png,txt} [OPTIONS]\n"
    "\n"
    "score   writes the score of a recording, numbered score or MIDI file in numbered\n"
    "        notation with the PC keys to press: PDF (A4, with page numbers), PNG or\n"
    "        UTF-8 text, by OUT's extension.\n"
    "  --octave N     octave setting -3..4 for the keys to press; default 0\n"
    "  --key K        1=K, K one of C #C D bE E F #F G bA A bB B (also C#, Eb, ...);\n"
    "                 default the song's own key signature, else C\n"
    "  --part N       the MIDI file's part (lumeko-vrk parts lists them); default the\n"
    "                 first one for the keys\n"
    "Exit status as above.\n";

int score(const QStringList& arguments, std::FILE* err) {
    // Every option takes a value named by `value`; descriptions stay empty because ScoreUsage
    // carries the help text.
    const auto option = [](const char* name, const char* value) {
        return QCommandLineOption(QString::fromLatin1(name), QString(), QString::fromLatin1(value));
    };
    QCommandLineParser parser;
    parser.addOptions({option("octave", "N"), option("key", "K"), option("part", "N")});
    // parse treats the first element as the program and skips it, so a name is put in front;
    // without it the input FILE would be lost.
    if (!parser.parse(QStringList{QStringLiteral("lumeko-vrk")} + arguments)) {
        report(err, parser.errorText());
        return UsageError;
    }
    if (parser.positionalArguments().size() != 2) {
        report(err, QStringLiteral("give the song FILE and the OUT file"));
        return UsageError;
    }
    const QString input = parser.positionalArguments().at(0);
    const QString output = parser.positionalArguments().at(1);
    // Lower-cased so that OUT.PDF passes too; for "a.tar.txt" the suffix is "txt".
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("png") &&
        suffix != QLatin1String("txt")) {
        report(err, QStringLiteral("OUT must end in .pdf, .png or .txt"));
        return UsageError;
    }
    score::LayoutOptions options;
    if (parser.isSet(QStringLiteral("octave"))) {
        // A value outside -3..4 gives nothing and the command stops; without --octave the layout's
        // default octave stays.
        const auto octave = wholeNumberOption(parser, QStringLiteral("octave"), -3, 4, err);
        if (!octave)
            return UsageError;
        options.octave = *octave;
    }
    std::optional<int> tonic;
    if (parser.isSet(QStringLiteral("key"))) {
        tonic = score::tonicOfName(parser.value(QStringLiteral("key")));
        if (!tonic) {
            report(err, QStringLiteral("--key takes C, #C, D, bE, E, F, #F, G, bA, A, bB or B, "
                                       "not %1")
                            .arg(parser.value(QStringLiteral("key"))));
            return UsageError;
        }
    }
    std::optional<int> part;
    if (parser.isSet(QStringLiteral("part"))) {
        // Parts count from 1; int's maximum stands for no upper bound.
        part = wholeNumberOption(parser, QStringLiteral("part"), 1, std::numeric_limits<int>::max(),
                                 err);
        if (!part)
            return UsageError;
    }

    QString error;
    // An unset part leaves the choice of part to the reader.
    const auto song = score::readScoreFile(input, part, &error);
    if (!song) {
        report(err, QStringLiteral("cannot read %1: %2").arg(input, error));
        return FileError;
    }
    // A song without notes is a file error, not an empty score.
    if (song->isEmpty()) {
        report(err, QStringLiteral("%1 holds no note: no score to write").arg(input));
        return FileError;
    }
    // --key wins, then the song's own key signature, then 0 (C): with no --key and a song tonic of
    // 2, the tonic is 2.
    options.tonic = tonic.value_or(song->tonic.value_or(0));
    if (!exportScore(output, *song, options, &error)) {
        report(err, QStringLiteral("cannot write %1: %2").arg(output, error));
        return FileError;
    }
    return Success;
}

} // namespace lumeko::vrk
