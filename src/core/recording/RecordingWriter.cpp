#include "core/keyboard/KeyMap.h"
#include "core/recording/GbkText.h"
#include "core/recording/KeyNames.h"
#include "core/recording/NumberText.h"
#include "core/recording/RecordingFile.h"
#include "core/recording/SaveFile.h"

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
QString cellTail(KeyAction action) {
    const QString name = keynames::nameOf(action);
    QString tail = QStringLiteral(" , ") + name;
    if (name != keynames::ReleaseName && name.size() < NameWidth)
        tail += QString(NameWidth - name.size(), QLatin1Char(' '));
    return tail + QStringLiteral(" | ");
}

// The events have been checked by recordingFileProblem: every press is of a key 0..43.
const QString& cellTailOf(KeyAction action) {
    static const auto tails = [] {
        std::array<QString, keymap::KeyCount + 1> result;
        for (int key = 0; key < keymap::KeyCount; ++key)
            result[static_cast<std::size_t>(key)] = cellTail(KeyAction::press(key));
        result.back() = cellTail(KeyAction::releaseAll());
        return result;
    }();
    return action.isReleaseAll() ? tails.back() : tails[static_cast<std::size_t>(action.key)];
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
        text += cellTailOf(event.action);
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
        if (keynames::nameOf(events[i].action).isEmpty())
            return QStringLiteral("event %1 presses key %2, which does not exist")
                .arg(i + 1)
                .arg(events[i].action.key);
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

    // In a folder the user cannot write to, no temporary file can be made: a writable file
    // there is still saved.
    return saveFile(path, *bytes, ReadOnlyFolder::WriteDirectly, error);
}

} // namespace lumeko
