/*
 * Provides the output and option reading shared by the lumeko-vrk commands. Text goes to a stream
 * as UTF-8, or on Windows to the console when writeToConsole accepts it. Each problem is written
 * as one line with the program name in front.
 */
#include "tools/CommandLineOptions.h"

#include <QCommandLineParser>

#ifdef Q_OS_WIN
#include "platform/win/WinConsole.h"
#endif

namespace lumeko::vrk {

void writeText(std::FILE* stream, const QString& text) {
#ifdef Q_OS_WIN
    // When writeToConsole returns false, the text falls through to the UTF-8 bytes below.
    if (writeToConsole(stream, text.toStdWString()))
        return;
#endif
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

void report(std::FILE* err, const QString& message) {
    writeText(err, QStringLiteral("lumeko-vrk: %1\n").arg(message));
}

std::optional<int> wholeNumberOption(const QCommandLineParser& parser, const QString& name,
                                     int lowest, int highest, std::FILE* err) {
    bool ok = false;
    // toInt fails on empty text, on non-digits and on numbers beyond int, and each of these leads
    // to the range report.
    const int value = parser.value(name).toInt(&ok);
    if (ok && value >= lowest && value <= highest)
        return value;
    report(err, QStringLiteral("--%1 takes a whole number from %2 to %3, not %4")
                    .arg(name)
                    .arg(lowest)
                    .arg(highest)
                    .arg(parser.value(name)));
    return std::nullopt;
}

} // namespace lumeko::vrk
