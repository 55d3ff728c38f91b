#include "core/recording/TakeFile.h"

#include "core/keyboard/KeyMap.h"
#include "core/recording/SaveFile.h"

#include <QList>

#include <cmath>

namespace lumeko::takefile {

namespace {

const QByteArray Magic = QByteArrayLiteral("lumeko-take");
const QByteArray Press = QByteArrayLiteral("press");
const QByteArray Release = QByteArrayLiteral("release");

std::optional<RecordingEvent> parseEvent(const QByteArray& line) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() < 2)
        return std::nullopt;
    bool gapOk = false;
    const float gap = fields[0].toFloat(&gapOk);
    if (!gapOk || !std::isfinite(gap) || gap < 0.0f)
        return std::nullopt;
    if (fields[1] == Release && fields.size() == 2)
        return RecordingEvent{gap, KeyAction::releaseAll()};
    if (fields[1] != Press || fields.size() != 3)
        return std::nullopt;
    bool keyOk = false;
    const int key = fields[2].toInt(&keyOk);
    if (!keyOk || !keymap::isValidKey(key))
        return std::nullopt;
    return RecordingEvent{gap, KeyAction::press(key)};
}

} // namespace

QByteArray text(const Recording& take) {
    QByteArray out = Magic + ' ' + QByteArray::number(FormatVersion) + '\n';
    for (const RecordingEvent& event : take) {
        out += QByteArray::number(double(event.gap), 'f', 6);
        if (event.action.isReleaseAll())
            out += ' ' + Release;
        else
            out += ' ' + Press + ' ' + QByteArray::number(event.action.key);
        out += '\n';
    }
    return out;
}

std::optional<Recording> parse(QByteArrayView bytes) {
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    QList<QByteArray> lines = bytes.toByteArray().split('\n');
    lines.removeLast(); // after the last line end
    if (lines.isEmpty() || lines[0] != Magic + ' ' + QByteArray::number(FormatVersion))
        return std::nullopt;
    Recording take;
    take.reserve(std::size_t(lines.size() - 1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const auto event = parseEvent(lines[i]);
        if (!event)
            return std::nullopt;
        take.push_back(*event);
    }
    return take;
}

bool write(const QString& path, const Recording& take, QString* error) {
    return saveFile(path, text(take), ReadOnlyFolder::Fail, error);
}

} // namespace lumeko::takefile
