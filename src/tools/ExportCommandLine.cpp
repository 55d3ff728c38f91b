/*
 * Implements the to-midi and to-wav commands. prepare parses the options, checks their ranges and
 * reads the recording, then each command turns the recording into a performance with the chosen
 * sound and writes it out. Each failure is reported on err and mapped to an exit status:
 * UsageError for bad arguments, FileError for bad input or unwritable output, Interrupted when
 * Ctrl-C cancels a WAV render. to-wav also finds and loads a SoundFont before rendering, and
 * renders under a guard that turns SIGINT into a cancel request.
 */
#include "tools/ExportCommandLine.h"

#include "core/midi/ChannelSettings.h"
#include "core/midi/Chords.h"
#include "core/recording/MidiFileExport.h"
#include "core/recording/RecordingFile.h"
#include "platform/fluidsynth/OfflineRenderer.h"
#include "platform/fluidsynth/SoundFontSearch.h"
#include "tools/CommandLineOptions.h"
#include "tools/VrkCommands.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <optional>

namespace lumeko::vrk {

const char* const ExportUsage =
    "\n"
    "Export: lumeko-vrk to-midi FILE OUT.mid [OPTIONS]\n"
    "        lumeko-vrk to-wav FILE OUT.wav [OPTIONS]\n"
    "\n"
    "to-midi writes the recording as a Standard MIDI File (format 0, 480 ticks per\n"
    "        quarter note at 120 bpm), to-wav as 44.1 kHz 16-bit stereo WAV audio\n"
    "        through the built-in synthesizer; both sound as the program plays it:\n"
    "  --chord N      chord type 0..10 (0 Note, 1 Major, 2 Minor, 3 Major 7th, 4 Minor 7th,\n"
    "                 5 Minor 7th-5, 6 Diminished, 7 Dominant 7th, 8 Major 9th,\n"
    "                 9 Minor 9th, 10 Octave); default 3\n"
    "  --octave N     octave shift -3..4; default 0\n"
    "  --program N    General MIDI program 0..127; default 9\n"
    "  --channel N    MIDI channel 0..15 with its preset volume and pan; default 0\n"
    "  --soundfont F  SoundFont for to-wav; default: the one the program finds\n"
    "OUT is replaced only once it is complete. Exit status as above (1 also for a\n"
    "recording without events or a missing SoundFont); 130 when Ctrl-C ended to-wav.\n";

namespace {

// Holds everything prepare takes from the arguments: both paths, the sound to play with, and the
// SoundFont path, which is empty when --soundfont is left out.
struct ExportJob {
    QString input;
    QString output;
    exporting::SoundSnapshot sound;
    QString soundFont;
};

// The recording itself cannot be exported: the output file is not at fault.
void reportUnexportable(std::FILE* err, const QString& input, const QString& problem) {
    // The input is named, not the output, since the problem lies with the recording.
    report(err, QStringLiteral("cannot export %1: %2").arg(input, problem));
}

// An option left out takes the program's own setting, `fallback`.
std::optional<int> integerOption(const QCommandLineParser& parser, const QString& name, int lowest,
                                 int highest, int fallback, std::FILE* err) {
    // The fallback is returned as is, without the range check.
    if (!parser.isSet(name))
        return fallback;
    return wholeNumberOption(parser, name, lowest, highest, err);
}

// Reads the options and the recording; nothing (after reporting why) on any error, with the
// exit status in `status`.
std::optional<std::pair<ExportJob, Recording>> prepare(const QStringList& arguments, std::FILE* err,
                                                       int& status) {
    // Every option takes a value; no help text is attached.
    const auto option = [](const char* name) {
        return QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("N"));
    };
    QCommandLineParser parser;
    parser.addOptions({option("chord"), option("octave"), option("program"), option("channel"),
                       option("soundfont")});
    // status starts as UsageError and moves to FileError once the arguments are accepted, so each
    // early return carries the right code.
    status = UsageError;
    // The parser expects the program name first, so one is put before the arguments that follow
    // the command name.
    if (!parser.parse(QStringList{QStringLiteral("lumeko-vrk")} + arguments)) {
        report(err, parser.errorText());
        return std::nullopt;
    }
    if (parser.positionalArguments().size() != 2) {
        report(err, QStringLiteral("give the recording FILE and the OUT file"));
        return std::nullopt;
    }

    // Unless told otherwise, the settings the program starts with.
    const auto chord = integerOption(parser, QStringLiteral("chord"), 0, chords::ChordTypeCount - 1,
                                     chords::numberOf(chords::ChordType::Major7th), err);
    const auto octave = integerOption(parser, QStringLiteral("octave"), -3, 4, 0, err);
    const auto program = integerOption(parser, QStringLiteral("program"), 0, 127, 9, err);
    const auto channel =
        integerOption(parser, QStringLiteral("channel"), 0, ChannelCount - 1, 0, err);
    // All four options are read before this check, so every bad one is reported, not just the
    // first.
    if (!chord || !octave || !program || !channel)
        return std::nullopt;

    ExportJob job;
    job.input = parser.positionalArguments().at(0);
    job.output = parser.positionalArguments().at(1);
    // --chord N is the chord bar's value; integerOption has held it to 0..10.
    job.sound.selection = {*channel, *octave * 12, *chords::chordTypeOf(*chord)};
    // The channel keeps its preset volume and pan; --program replaces only its program.
    job.sound.preset = defaultChannels()[std::size_t(*channel)];
    job.sound.preset.program = *program;
    job.soundFont = parser.value(QStringLiteral("soundfont"));

    status = FileError;
    RecordingReadError error;
    // The reader fills error, and its reason is reported together with the input path.
    auto recording = readRecordingFile(job.input, &error);
    if (!recording) {
        report(err, QStringLiteral("cannot read %1: %2").arg(job.input, error.reason));
        return std::nullopt;
    }
    // A file that reads but yields no events is still a file error, as the usage text states.
    if (recording->empty()) {
        report(err, QStringLiteral("%1 holds no event: nothing to export").arg(job.input));
        return std::nullopt;
    }
    status = Success;
    return std::pair{std::move(job), std::move(*recording)};
}

// Written only by the signal handler and read by the render's progress callback. A volatile
// sig_atomic_t is what a handler may set with defined behavior.
volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) {
    interrupted = 1;
}

// Lets Ctrl-C end a render cleanly, so that no partial file is left behind.
class InterruptGuard {
public:
    // Installs onInterrupt and keeps the previous handler. The flag is cleared so an interrupt
    // left over from before does not cancel this render.
    InterruptGuard()
        : previous_(std::signal(SIGINT, onInterrupt)) {
        interrupted = 0;
    }
    // Puts back the handler that was there before, once the render is over.
    ~InterruptGuard() { std::signal(SIGINT, previous_); }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    void (*previous_)(int);
};

} // namespace

int toMidi(const QStringList& arguments, std::FILE* err) {
    int status = Success;
    const auto prepared = prepare(arguments, err, status);
    if (!prepared)
        return status;
    // job and recording refer into prepared, which lives until the function returns.
    const auto& [job, recording] = *prepared;
    // performRecording applies the chosen channel, octave, chord and program. Any problem
    // midiFileProblem names is reported before the output is touched.
    const auto performance = exporting::performRecording(recording, job.sound);
    if (const auto problem = exporting::midiFileProblem(performance)) {
        reportUnexportable(err, job.input, *problem);
        return FileError;
    }
    QString error;
    // The output is written only after every check has passed; error receives the writer's reason.
    if (!exporting::writeMidiFile(job.output, performance, &error)) {
        report(err, QStringLiteral("cannot write %1: %2").arg(job.output, error));
        return FileError;
    }
    return Success;
}

int toWav(const QStringList& arguments, std::FILE* err) {
    int status = Success;
    const auto prepared = prepare(arguments, err, status);
    if (!prepared)
        return status;
    const auto& [job, recording] = *prepared;
    // The program's own choice: the given file alone, or the first found that loads.
    const auto soundFonts =
        SoundFontSearch::forProgram(job.soundFont, QCoreApplication::applicationDirPath());
    // A given file that cannot be used ends the command; no search for another file takes its
    // place.
    if (const auto& problem = soundFonts.givenFileProblem()) {
        report(
            err,
            QStringLiteral("cannot use the SoundFont %1: %2").arg(problem->file, problem->reason));
        return FileError;
    }
    // This is reached when no --soundfont was given and the search found nothing.
    if (soundFonts.candidates().isEmpty()) {
        report(err, QStringLiteral("no SoundFont found; give one with --soundfont"));
        return FileError;
    }
    const auto performance = exporting::performRecording(recording, job.sound);
    if (const auto problem = OfflineRenderer::wavFileProblem(performance)) {
        reportUnexportable(err, job.input, *problem);
        return FileError;
    }
    // Read before the render, so that a SoundFont that fails is named as the input at fault.
    OfflineRenderer renderer(soundFonts.candidates());
    QString error;
    // Every candidate path is listed, joined by commas, next to the load error.
    if (!renderer.load(&error)) {
        report(err, QStringLiteral("cannot read the SoundFont %1: %2")
                        .arg(soundFonts.candidates().join(QStringLiteral(", ")), error));
        return FileError;
    }
    // The guard lives until the function returns, so Ctrl-C is caught for the whole render and the
    // previous handler returns afterwards.
    const InterruptGuard guard;
    switch (renderer.writeWavFile(
        job.output, performance, [](double) { return interrupted == 0; }, &error)) {
    case exporting::AudioRenderer::Result::Written:
        return Success;
    // A cancelled render reports that OUT was not written and exits with 130.
    case exporting::AudioRenderer::Result::Cancelled:
        report(err, QStringLiteral("interrupted; %1 not written").arg(job.output));
        return Interrupted;
    case exporting::AudioRenderer::Result::Failed:
        // Failed leaves the switch so the renderer's error is reported below as a write failure.
        break;
    }
    report(err, QStringLiteral("cannot write %1: %2").arg(job.output, error));
    return FileError;
}

} // namespace lumeko::vrk
