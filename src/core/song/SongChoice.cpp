/*
 * Chooses and describes a song's keyboard part. defaultKeyboardPart ranks the parts that are not
 * percussion by note count, then by average pitch. fitPart passes a part's notes through
 * timedNotes and then fitNotes. The text helpers turn note numbers and fit counts into what the
 * dialog shows.
 */
#include "core/song/SongChoice.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>

namespace lumeko::song {

namespace {

// The mean MIDI note number of the part's notes, or 0 when it has none.
double averageNote(const MidiSong& song, const SongPart& part) {
    const auto notes = partNotes(song, part);
    if (notes.empty())
        return 0;
    double sum = 0;
    for (const auto& note : notes)
        sum += note.note;
    return sum / double(notes.size());
}

} // namespace

std::optional<int> defaultKeyboardPart(const std::vector<SongPart>& parts, const MidiSong& song) {
    const SongPart* best = nullptr;
    double bestAverage = 0;
    for (const auto& part : parts) {
        if (part.percussion)
            continue;
        const double average = averageNote(song, part);
        // A tie in note count goes to the higher average, and on an equal average the earlier part
        // stays. Example: parts of 200 notes averaging 52 and 71 give the second.
        if (!best || part.noteCount > best->noteCount ||
            (part.noteCount == best->noteCount && average > bestAverage)) {
            best = &part;
            bestAverage = average;
        }
    }
    if (!best)
        return std::nullopt;
    return best->number;
}

const SongPart* findPart(const std::vector<SongPart>& parts, int number) {
    const auto found = std::ranges::find_if(
        parts, [number](const SongPart& part) { return part.number == number; });
    // The pointer points into parts, so it holds only while that vector is not changed.
    return found == parts.end() ? nullptr : &*found;
}

FittedPart fitPart(const MidiSong& song, const SongPart& part, const FitOptions& options) {
    return fitNotes(timedNotes(song, partNotes(song, part)), options);
}

QString midiNoteName(int note) {
    static constexpr std::array<const char*, 12> Names = {"C",  "C#", "D",  "D#", "E",  "F",
                                                          "F#", "G",  "G#", "A",  "A#", "B"};
    // Example: note 61 gives 61 / 12 - 1 = 4 and 61 % 12 = 1, which is "C#", so "C#4".
    const int octave = note / 12 - 1; // note 60 is C4
    return QString::fromLatin1(Names[std::size_t(note % 12)]) + QString::number(octave);
}

QString noteRangeText(const SongPart& part) {
    // QChar 0x2013 is the en dash between the two names.
    return midiNoteName(part.lowestNote) + QChar(0x2013) + midiNoteName(part.highestNote);
}

QString fitCountsText(const FittedPart& fitted) {
    QStringList said;
    if (fitted.moved > 0)
        said << QCoreApplication::translate("SongChoice", "移动了 %n 个音符", nullptr,
                                            fitted.moved);
    if (fitted.leftOut > 0)
        said << QCoreApplication::translate("SongChoice", "略去了 %n 个琴键以外的音符", nullptr,
                                            fitted.leftOut);
    if (fitted.leftUnderTop > 0)
        said << QCoreApplication::translate("SongChoice", "略去了 %n 个最高音以下的音符", nullptr,
                                            fitted.leftUnderTop);
    if (said.isEmpty())
        return QCoreApplication::translate("SongChoice", "所有音符都在琴键上");
    // Joined in the order moved, outside the keys, then under the top note, with the translated
    // comma.
    return said.join(QCoreApplication::translate("SongChoice", "，"));
}

} // namespace lumeko::song
