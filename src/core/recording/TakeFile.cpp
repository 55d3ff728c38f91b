/*
 * Writes a take as the line-based text described in its header and reads it back. text() picks
 * version 1 when no event is a note and FormatVersion otherwise, then writes one line per event:
 * the gap, a kind word and its numbers. parse() needs a final line end and a header naming a known
 * version, then reads each remaining line with parseEvent; a single bad line refuses the whole
 * file. write() saves through saveFile without the direct-write fallback.
 */
#include "core/recording/TakeFile.h"

#include "core/keyboard/KeyMap.h"
#include "core/midi/ShortMessage.h"
#include "core/recording/SaveFile.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace lumeko::takefile {

namespace {

const QByteArray Magic = QByteArrayLiteral("lumeko-take");
const QByteArray Press = QByteArrayLiteral("press");
const QByteArray Release = QByteArrayLiteral("release");
const QByteArray Note = QByteArrayLiteral("note");
const QByteArray NoteRelease = QByteArrayLiteral("note-release");
// Version 1 knew only the presses of keys and the releases of all keys.
constexpr int KeysOnlyVersion = 1;

// A decimal field within lowest..highest inclusive; an empty or non-numeric field, or one out of
// range such as "128" for 0..127, gives nothing.
std::optional<int> number(const QByteArray& field, int lowest, int highest) {
    bool ok = false;
    const int value = field.toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// Called with at least three fields. A note release needs exactly three and a note exactly five; a
// velocity of 0 is refused, and a key may be KeyAction::NoKey, a note off the keys.
std::optional<KeyAction> parseNoteAction(const QList<QByteArray>& fields) {
    const auto note = number(fields[2], 0, midi::NoteCount - 1);
    if (!note)
        return std::nullopt;
    if (fields[1] == NoteRelease && fields.size() == 3)
        return KeyAction::noteRelease(*note);
    if (fields[1] != Note || fields.size() != 5)
        return std::nullopt;
    const auto velocity = number(fields[3], 1, 127);
    const auto key = number(fields[4], KeyAction::NoKey, keymap::KeyCount - 1);
    if (!velocity || !key)
        return std::nullopt;
    return KeyAction::notePress(*note, *velocity, *key);
}

// Fields are split on single spaces, so "0.1  release" yields an empty second field and is
// refused; a gap that is unreadable, negative or not finite also refuses the line.
std::optional<RecordingEvent> parseEvent(const QByteArray& line, int version) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() < 2)
        return std::nullopt;
    bool gapOk = false;
    const float gap = fields[0].toFloat(&gapOk);
    if (!gapOk || !std::isfinite(gap) || gap < 0.0f)
        return std::nullopt;
    if (fields[1] == Release && fields.size() == 2)
        return RecordingEvent{gap, KeyAction::releaseAll()};
    // In a version 1 file, note lines fall through to the press check and are refused there.
    if (version > KeysOnlyVersion && fields.size() >= 3 &&
        (fields[1] == Note || fields[1] == NoteRelease)) {
        const auto action = parseNoteAction(fields);
        if (!action)
            return std::nullopt;
        return RecordingEvent{gap, *action};
    }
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
    // A take of keys only keeps version 1, which every build of the program reads.
    const bool holdsNotes = std::any_of(take.begin(), take.end(),
                                        [](const RecordingEvent& e) { return e.action.isNote(); });
    QByteArray out =
        Magic + ' ' + QByteArray::number(holdsNotes ? FormatVersion : KeysOnlyVersion) + '\n';
    for (const RecordingEvent& event : take) {
        // The float gap is written with six decimals, e.g. 0.1 becomes "0.100000".
        out += QByteArray::number(double(event.gap), 'f', 6);
        const KeyAction& action = event.action;
        switch (action.kind) {
        case KeyAction::Kind::ReleaseAll:
            out += ' ' + Release;
            break;
        case KeyAction::Kind::Press:
            out += ' ' + Press + ' ' + QByteArray::number(action.key);
            break;
        case KeyAction::Kind::NotePress:
            out += ' ' + Note + ' ' + QByteArray::number(action.note) + ' ' +
                   QByteArray::number(action.velocity) + ' ' + QByteArray::number(action.key);
            break;
        case KeyAction::Kind::NoteRelease:
            out += ' ' + NoteRelease + ' ' + QByteArray::number(action.note);
            break;
        }
        out += '\n';
    }
    return out;
}

std::optional<Recording> parse(QByteArrayView bytes) {
    // A last line without its end, as in a file cut short, refuses the whole file.
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    QList<QByteArray> lines = bytes.toByteArray().split('\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty piece, which is dropped here.
    lines.removeLast(); // after the last line end
    if (lines.isEmpty())
        return std::nullopt;
    int version = 0;
    // The header must equal "lumeko-take N" exactly for some N from 1 to FormatVersion;
    // "lumeko-take 3" leaves version 0.
    for (int known = KeysOnlyVersion; known <= FormatVersion; ++known) {
        if (lines[0] == Magic + ' ' + QByteArray::number(known))
            version = known;
    }
    if (version == 0)
        return std::nullopt;
    Recording take;
    take.reserve(std::size_t(lines.size() - 1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const auto event = parseEvent(lines[i], version);
        if (!event)
            return std::nullopt;
        take.push_back(*event);
    }
    return take;
}

bool write(const QString& path, const Recording& take, QString* error) {
    // With ReadOnlyFolder::Fail, a folder that cannot hold the temporary file makes the write fail
    // rather than overwrite the target in place.
    return saveFile(path, text(take), ReadOnlyFolder::Fail, error);
}

} // namespace lumeko::takefile
