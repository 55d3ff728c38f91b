#include "tools/CommandLineOptions.h"

#include <QCommandLineParser>

namespace lumeko::vrk {

void report(std::FILE* err, const QString& message) {
    std::fprintf(err, "lumeko-vrk: %s\n", message.toLocal8Bit().constData());
}

std::optional<int> wholeNumberOption(const QCommandLineParser& parser, const QString& name,
                                     int lowest, int highest, std::FILE* err) {
    bool ok = false;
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
