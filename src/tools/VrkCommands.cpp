/*
 * Converts between recording files and plain event lines: eventLine formats one event, eventLines
 * a whole recording, and parseEventLine reads one line back. events reads a file and prints its
 * lines to out. write reads all of `in` first and parses every line, and calls writeRecordingFile
 * only when each one parsed, so a malformed line leaves FILE untouched.
 */
#include "tools/VrkCommands.h"

#include "core/keyboard/KeyMap.h"
#include "core/recording/RecordingFile.h"
#include "tools/CommandLineOptions.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lumeko::vrk {

namespace {

// Reads 64 KiB chunks until fread returns 0, at end of input or on a read error.
QByteArray readAll(std::FILE* in) {
    QByteArray bytes;
    char buffer[1 << 16];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(count));
    return bytes;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

QByteArray eventLine(const RecordingEvent& event) {
    // A release of all keys is written as ReleaseKeyValue, a press as its key index.
    const int keyValue = event.action.isReleaseAll() ? ReleaseKeyValue : event.action.key;
    char line[64];
    // A gap of 0.1 with key 5 gives "0.100000 5".
    const int length = std::snprintf(line, sizeof line, "%.6f %d", double(event.gap), keyValue);
    return QByteArray(line, length);
}

QByteArray eventLines(const Recording& events) {
    QByteArray lines;
    for (const auto& event : fileEventsOf(events))
        lines += eventLine(event) + '\n';
    return lines;
}

std::optional<RecordingEvent> parseEventLine(QByteArrayView line) {
    // Accepts "5", "5.", ".5" and "+0.25" as gaps, but not "-1" or "1e3"; compiled once.
    static const QRegularExpression pattern(
        QStringLiteral("^[ \\t]*(\\+?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+))[ \\t]+([0-9]+)[ \\t]*$"));
    const auto match = pattern.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return std::nullopt;
    bool gapOk = false;
    const float gap = match.captured(1).toFloat(&gapOk);
    bool keyOk = false;
    const int keyValue = match.captured(2).toInt(&keyOk);
    // A gap too large for a float is rejected rather than kept as infinity.
    if (!gapOk || !std::isfinite(gap) || !keyOk)
        return std::nullopt;
    // 9999 is checked before the key range, since it lies outside 0..43.
    if (keyValue == ReleaseKeyValue)
        return RecordingEvent{gap, KeyAction::releaseAll()};
    if (!keymap::isValidKey(keyValue))
        return std::nullopt;
    return RecordingEvent{gap, KeyAction::press(keyValue)};
}

int events(const QString& path, std::FILE* out, std::FILE* err) {
    RecordingReadError error;
    const auto events = readRecordingFile(path, &error);
    if (!events) {
        report(err, QStringLiteral("cannot read %1: %2").arg(path, error.reason));
        return FileError;
    }
    const QByteArray lines = eventLines(*events);
    std::fwrite(lines.constData(), 1, static_cast<std::size_t>(lines.size()), out);
    // The status comes from flushing out: a failed flush gives FileError.
    return std::fflush(out) == 0 ? Success : FileError;
}

int write(const QString& path, std::FILE* in, std::FILE* err) {
    const QByteArray input = readAll(in);
    Recording recording;
    int lineNumber = 0;
    // Every piece counts as a line, blank ones too, so reported numbers match the input's; a CR
    // before the LF is dropped.
    for (QByteArray line : input.split('\n')) {
        ++lineNumber;
        if (line.endsWith('\r'))
            line.chop(1);
        // Empty or space-and-tab lines are skipped, among them the empty piece after a final line
        // end.
        if (std::all_of(line.begin(), line.end(), isBlank))
            continue;
        const auto event = parseEventLine(line);
        if (!event) {
            report(err, QStringLiteral("line %1 is not a gap of 0 seconds or more and a key value "
                                       "(0..43 or %2): %3")
                            .arg(lineNumber)
                            .arg(ReleaseKeyValue)
                            .arg(QString::fromLocal8Bit(line)));
            return MalformedInput;
        }
        recording.push_back(*event);
    }
    QString error;
    if (!writeRecordingFile(path, recording, &error)) {
        report(err, QStringLiteral("cannot write %1: %2").arg(path, error));
        return FileError;
    }
    return Success;
}

} // namespace lumeko::vrk
