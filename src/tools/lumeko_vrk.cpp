/*
 * Entry point of lumeko-vrk. It creates the Qt application and dispatches on the first argument to
 * one command, returning that command's exit status. --help and --version print to stdout and give
 * Success. events and write need exactly one further argument; the other commands get every
 * argument after their name and check them themselves. Anything unmatched prints all four usage
 * texts to stderr and gives UsageError.
 */
#include "platform/libraries/LibraryMessages.h"
#include "tools/ExportCommandLine.h"
#include "tools/MidiCommandLine.h"
#include "tools/ScoreCommandLine.h"
#include "tools/VrkCommands.h"
#include "version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char* const Usage = "Usage: lumeko-vrk events FILE\n"
                          "       lumeko-vrk write FILE < EVENTS\n"
                          "\n"
                          "events  prints the events of a recording file or score, one a line:\n"
                          "        the gap in seconds with six decimals, a blank and the key\n"
                          "        value (0..43 presses that key, 9999 releases all keys).\n"
                          "write   reads such lines from standard input and writes FILE as a\n"
                          "        recording file (GBK, CR LF), replacing it only when complete.\n"
                          "\n"
                          "Exit status: 0 done, 1 a file could not be read or written,\n"
                          "2 a malformed input line (FILE untouched), 64 a usage error.\n";

} // namespace

int main(int argc, char* argv[]) {
    using namespace lumeko;
    // score draws text into its pages, which takes a QGuiApplication; it never shows a window.
    std::unique_ptr<QCoreApplication> app;
    // The application type must be chosen when it is built, so argv is read directly before Qt
    // sees the arguments.
    if (argc > 1 && std::strcmp(argv[1], "score") == 0) {
        // Offscreen lets score draw with no display; a platform the user has set is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    setLibraryMessages(LibraryMessages::Quiet);
    // The program name is dropped, so args[0] is the command.
    const QStringList args = QCoreApplication::arguments().mid(1);

    // Only a lone --help or -h counts; "--help events" falls through to the usage error.
    if (args.size() == 1 &&
        (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        std::fputs(Usage, stdout);
        std::fputs(vrk::ExportUsage, stdout);
        std::fputs(vrk::MidiUsage, stdout);
        std::fputs(vrk::ScoreUsage, stdout);
        return vrk::Success;
    }
    if (args.size() == 1 && args[0] == QLatin1String("--version")) {
        std::printf("lumeko-vrk %s\n", version::string);
        return vrk::Success;
    }
    // "events" with no file or extra arguments falls through to the usage error.
    if (args.size() == 2 && args[0] == QLatin1String("events"))
        return vrk::events(args[1], stdout, stderr);
    if (args.size() == 2 && args[0] == QLatin1String("write"))
        return vrk::write(args[1], stdin, stderr);
    if (!args.isEmpty() && args[0] == QLatin1String("to-midi"))
        return vrk::toMidi(args.mid(1), stderr);
    if (!args.isEmpty() && args[0] == QLatin1String("to-wav"))
        return vrk::toWav(args.mid(1), stderr);
    if (!args.isEmpty() && args[0] == QLatin1String("parts"))
        return vrk::parts(args.mid(1), stdout, stderr);
    if (!args.isEmpty() && args[0] == QLatin1String("score"))
        return vrk::score(args.mid(1), stderr);
    if (!args.isEmpty() && args[0] == QLatin1String("from-midi"))
        return vrk::fromMidi(args.mid(1), stdout, stderr);
    // Reached by no arguments, an unknown command or a wrong argument count.
    std::fputs(Usage, stderr);
    std::fputs(vrk::ExportUsage, stderr);
    std::fputs(vrk::MidiUsage, stderr);
    std::fputs(vrk::ScoreUsage, stderr);
    return vrk::UsageError;
}
