#include "core/keyboard/KeyMap.h"
#include "core/recording/GbkText.h"
#include "core/recording/KeyNames.h"
#include "core/recording/NumberText.h"
#include "core/recording/RecordingFile.h"

#include <QSaveFile>

#include <array>
#include <cmath>

namespace lumeko {

namespace {
const QString Header = QStringLiteral("琴键倍数:1");
const QString LineEnd = QStringLiteral("\r\n");
constexpr int CellsPerLine = 4;
// Short names are padded with blanks to this width so that the columns line up.
constexpr qsizetype NameWidth = 4;

// What follows the gap in a cell: " , ", the name, its padding and " | ".
QString cellTail(int keyValue) {
    const QString name = keynames::nameOf(keyValue);
    QString tail = QStringLiteral(" , ") + name;
    if (name != keynames::ReleaseName && name.size() < NameWidth)
        tail += QString(NameWidth - name.size(), QLatin1Char(' '));
    return tail + QStringLiteral(" | ");
}

const QString& cellTailOf(int keyValue) {
    static const auto tails = [] {
        std::array<QString, keymap::KeyCount + 1> result;
        for (int key = 0; key < keymap::KeyCount; ++key)
            result[static_cast<std::size_t>(key)] = cellTail(key);
        result.back() = cellTail(ReleaseAllKeys);
        return result;
    }();
    return keyValue == ReleaseAllKeys ? tails.back() : tails[static_cast<std::size_t>(keyValue)];
}

} // namespace

QString recordingFileText(const Recording& events) {
    QString text;
    text.reserve(20 + static_cast<qsizetype>(events.size()) * 18);
    text += Header;
    text += LineEnd;
    std::size_t cell = 0;
    for (const auto& event : events) {
        numbertext::appendThousandths(text, event.gap);
        text += cellTailOf(event.key);
        if (++cell % CellsPerLine == 0)
            text += LineEnd;
    }
    text += LineEnd;
    return text;
}

std::optional<QString> recordingFileProblem(const Recording& events) {
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!std::isfinite(events[i].gap))
            return QStringLiteral("event %1 has no finite gap").arg(i + 1);
        if (keynames::nameOf(events[i].key).isEmpty())
            return QStringLiteral("event %1 has the key value %2, which names no key")
                .arg(i + 1)
                .arg(events[i].key);
    }
    return std::nullopt;
}

bool writeRecordingFile(const QString& path, const Recording& events, QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (const auto problem = recordingFileProblem(events))
        return fail(*problem);
    const auto bytes = gbk::encode(recordingFileText(events));
    if (!bytes)
        return fail(gbk::unavailableReason());

    // A temporary file beside the target, renamed over it once complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(*bytes) != bytes->size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace lumeko
