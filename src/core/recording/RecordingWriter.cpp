#include "core/keyboard/KeyMap.h"
#include "core/midi/ShortMessage.h"
#include "core/recording/GbkText.h"
#include "core/recording/KeyNames.h"
#include "core/recording/NumberText.h"
#include "core/recording/RecordingFile.h"
#include "core/recording/SaveFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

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

bool holdsInputNotes(const Recording& events) {
    return std::any_of(events.begin(), events.end(),
                       [](const RecordingEvent& event) { return event.action.isNote(); });
}

Recording fileEventsOf(const Recording& events) {
    if (!holdsInputNotes(events))
        return events;
    Recording kept;
    kept.reserve(events.size());
    std::array<bool, midi::NoteCount> held{};
    int heldCount = 0;
    // An input note on the keys was written as a press since the last release of all keys.
    bool keyNoteSinceRelease = false;
    // The gaps of the events left out, carried to the next event written.
    float carried = 0.0f;
    const auto keep = [&](float gap, KeyAction action) {
        kept.push_back({carried + gap, action});
        carried = 0.0f;
    };
    for (const RecordingEvent& event : events) {
        const KeyAction& action = event.action;
        const auto slot = static_cast<std::size_t>(std::clamp(action.note, 0, midi::NoteCount - 1));
        switch (action.kind) {
        case KeyAction::Kind::Press:
            keep(event.gap, action);
            break;
        case KeyAction::Kind::ReleaseAll:
            keep(event.gap, action);
            keyNoteSinceRelease = false;
            break;
        case KeyAction::Kind::NotePress:
            if (!std::exchange(held[slot], true))
                ++heldCount;
            if (const auto key = action.pressedKey()) {
                keep(event.gap, KeyAction::press(*key));
                keyNoteSinceRelease = true;
            } else {
                carried += event.gap;
            }
            break;
        case KeyAction::Kind::NoteRelease:
            if (std::exchange(held[slot], false))
                --heldCount;
            // The file releases all keys at once: only once no input note is held, so that
            // a note still held is not cut short.
            if (heldCount == 0 && keyNoteSinceRelease) {
                keep(event.gap, KeyAction::releaseAll());
                keyNoteSinceRelease = false;
            } else {
                carried += event.gap;
            }
            break;
        }
    }
    return kept;
}

QString recordingFileText(const Recording& recording) {
    const Recording events = fileEventsOf(recording);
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

std::optional<QString> recordingFileProblem(const Recording& recording) {
    const Recording events = fileEventsOf(recording);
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
