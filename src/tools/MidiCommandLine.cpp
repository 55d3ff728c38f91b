/*
 * Implements the MIDI commands. parts prints a tab-separated table of a MIDI file's parts.
 * from-midi fits one part onto the keys and writes it as a recording file. from-midi parses and
 * range-checks every option before reading the song, then picks the given or proposed part,
 * refuses a missing or percussion part, and prints a one-line summary of the fit. Both commands
 * flush their output at the end and return FileError if that fails, so an output error shows in
 * the exit status.
 */
#include "tools/MidiCommandLine.h"

#include "core/recording/RecordingFile.h"
#include "core/song/KeyboardFit.h"
#include "core/song/MidiFileReader.h"
#include "core/song/SongChoice.h"
#include "core/song/SongParts.h"
#include "tools/CommandLineOptions.h"
#include "tools/VrkCommands.h"

#include <QCommandLineParser>

#include <limits>
#include <optional>

namespace lumeko::vrk {

const char* const MidiUsage =
    "\n"
    "MIDI:   lumeko-vrk parts FILE.mid\n"
    "        lumeko-vrk from-midi FILE.mid OUT.vrk [OPTIONS]\n"
    "\n"
    "parts     prints the parts of a Standard MIDI File (.mid, .midi, .kar), one a line,\n"
    "          tab-separated after a header: number, track name, channel 1..16,\n"
    "          instrument, notes, lowest and highest note, most notes at once, and\n"
    "          whether the part can be played on the keys or is accompaniment.\n"
    "from-midi writes one part as a recording file, fitted onto the 44 keys:\n"
    "  --part N        the part to play; default the one the window proposes: of the\n"
    "                  parts for the keys, the one with the most notes, of as many\n"
    "                  the one whose notes are highest on average\n"
    "  --octave N|auto octave setting -3..4; default auto, the one with the most\n"
    "                  notes on keys\n"
    "  --drop          leave out notes outside the keys instead of moving them by\n"
    "                  whole octaves onto the nearest key\n"
    "  --top-note      of notes starting together, keep only the highest\n"
    "  --tempo PERCENT tempo 10..1000 percent of the file's; default 100\n"
    "Exit status as above: 1 also for a file that is not a MIDI file of format 0 or 1.\n";

namespace {

// Each line gets its own newline and goes through writeText, so non-ASCII names print right on a
// Windows console.
void print(std::FILE* out, const QString& line) {
    writeText(out, line + QLatin1Char('\n'));
}

// Reports the reader's message on failure and passes the empty result on; the caller turns it into
// an exit status.
std::optional<song::MidiSong> readSong(const QString& path, std::FILE* err) {
    song::MidiReadError error;
    auto midiSong = song::readMidiFile(path, &error);
    if (!midiSong)
        report(err, QStringLiteral("cannot read %1: %2").arg(path, error.message));
    return midiSong;
}

// A tab or line break inside a name would break the table's rows or columns, so each becomes a
// space: "Lead\tA" prints as "Lead A".
QString cell(QString text) {
    return text.replace(QLatin1Char('\t'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
}

} // namespace

int parts(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    // parts parses no options; its one argument is the file path.
    if (arguments.size() != 1) {
        report(err, QStringLiteral("give one MIDI FILE"));
        return UsageError;
    }
    const auto midiSong = readSong(arguments[0], err);
    if (!midiSong)
        return FileError;
    // The header names the nine columns filled below, in the same order.
    print(out, QStringLiteral("part\ttrack\tchannel\tinstrument\tnotes\tlowest\thighest\t"
                              "at once\tuse"));
    for (const auto& part : song::songParts(*midiSong))
        print(out,
              QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9")
                  .arg(part.number)
                  .arg(cell(part.trackName))
                  .arg(part.channel + 1)
                  .arg(cell(part.instrument))
                  .arg(part.noteCount)
                  .arg(part.lowestNote)
                  .arg(part.highestNote)
                  .arg(part.mostAtOnce)
                  .arg(part.percussion ? QStringLiteral("accompaniment") : QStringLiteral("keys")));
    // A failed flush, such as a closed pipe, turns into FileError even though every line was
    // handed over.
    return std::fflush(out) == 0 ? Success : FileError;
}

int fromMidi(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    const auto valueOption = [](const char* name, const char* valueName) {
        return QCommandLineOption(QString::fromLatin1(name), QString(),
                                  QString::fromLatin1(valueName));
    };
    QCommandLineParser parser;
    parser.addOptions({valueOption("part", "N"), valueOption("octave", "N"),
                       valueOption("tempo", "PERCENT"), QCommandLineOption(QStringLiteral("drop")),
                       QCommandLineOption(QStringLiteral("top-note"))});
    if (!parser.parse(QStringList{QStringLiteral("lumeko-vrk")} + arguments)) {
        report(err, parser.errorText());
        return UsageError;
    }
    if (parser.positionalArguments().size() != 2) {
        report(err, QStringLiteral("give the MIDI FILE and the OUT file"));
        return UsageError;
    }
    const auto number = [&](const QString& name, int lowest, int highest) {
        return wholeNumberOption(parser, name, lowest, highest, err);
    };

    song::FitOptions options;
    // Without --drop, notes outside the keys are folded by whole octaves onto them.
    options.outside =
        parser.isSet(QStringLiteral("drop")) ? song::OutsideNotes::Leave : song::OutsideNotes::Fold;
    options.topNoteOnly = parser.isSet(QStringLiteral("top-note"));
    // "auto", like a left-out --octave, leaves options.octave empty so the fit chooses it. Any
    // other value must be a whole number in range.
    if (parser.isSet(QStringLiteral("octave")) &&
        parser.value(QStringLiteral("octave")) != QLatin1String("auto")) {
        options.octave = number(QStringLiteral("octave"), song::LowestOctave, song::HighestOctave);
        // wholeNumberOption has already reported the bad value.
        if (!options.octave)
            return UsageError;
    }
    if (parser.isSet(QStringLiteral("tempo"))) {
        const auto tempo =
            number(QStringLiteral("tempo"), song::LowestTempoPercent, song::HighestTempoPercent);
        if (!tempo)
            return UsageError;
        options.tempoPercent = *tempo;
    }
    std::optional<int> partNumber;
    if (parser.isSet(QStringLiteral("part"))) {
        // Any number a part could have; whether the song has it is asked once it is read.
        partNumber = number(QStringLiteral("part"), 1, std::numeric_limits<int>::max());
        if (!partNumber)
            return UsageError;
    }

    const QString input = parser.positionalArguments().at(0);
    const QString output = parser.positionalArguments().at(1);
    const auto midiSong = readSong(input, err);
    if (!midiSong)
        return FileError;
    const auto songParts = song::songParts(*midiSong);
    // Without --part, the proposed part is used. When there is nothing to propose, the song is
    // reported below as having no part for the keys.
    if (!partNumber)
        partNumber = song::defaultKeyboardPart(songParts, *midiSong);
    if (!partNumber) {
        report(err, QStringLiteral("%1 has no part to play on the keys").arg(input));
        return FileError;
    }
    // A number that passed the range check but names no part in this song is a usage error, not a
    // file error.
    const song::SongPart* chosen = song::findPart(songParts, *partNumber);
    if (!chosen) {
        report(err, QStringLiteral("%1 has no part %2; lumeko-vrk parts lists them")
                        .arg(input)
                        .arg(*partNumber));
        return UsageError;
    }
    // A percussion part given explicitly with --part is refused too.
    if (chosen->percussion) {
        report(err,
               QStringLiteral("part %1 is percussion, accompaniment only").arg(chosen->number));
        return UsageError;
    }

    // fitPart returns the events to write together with the octave and counts printed below.
    const auto fitted = song::fitPart(*midiSong, *chosen, options);
    QString error;
    if (!writeRecordingFile(output, fitted.events, &error)) {
        report(err, QStringLiteral("cannot write %1: %2").arg(output, error));
        return FileError;
    }
    // The summary is printed only after the file was written; the first count is the number of
    // notes placed on keys.
    print(out, QStringLiteral("part %1, octave %2: %3 notes on keys, %4 moved by octaves, "
                              "%5 left out outside the keys, %6 left out under the top note")
                   .arg(chosen->number)
                   .arg(fitted.octave)
                   .arg(fitted.keyNotes.size())
                   .arg(fitted.moved)
                   .arg(fitted.leftOut)
                   .arg(fitted.leftUnderTop));
    return std::fflush(out) == 0 ? Success : FileError;
}

} // namespace lumeko::vrk
