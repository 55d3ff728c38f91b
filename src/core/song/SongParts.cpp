#include "core/song/SongParts.h"

#include "core/desktop/InstrumentNames.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>
#include <utility>

namespace lumeko::song {

namespace {

// The program the channel plays at the tick: the last change on the channel at or before
// it in the part's own track, else in any track (format 1 files often keep them in one),
// else the first change on the channel at all, else 0.
int programAt(const MidiSong& song, int trackIndex, int channel, qint64 tick) {
    const auto lastBefore = [&](const MidiTrack& track) -> const ProgramChange* {
        const ProgramChange* found = nullptr;
        for (const auto& change : track.programChanges)
            if (change.channel == channel && change.tick <= tick)
                found = &change;
        return found;
    };
    if (const auto* own = lastBefore(song.tracks[std::size_t(trackIndex)]))
        return own->program;
    const ProgramChange* best = nullptr;
    for (const auto& track : song.tracks)
        if (const auto* found = lastBefore(track); found && (!best || found->tick > best->tick))
            best = found;
    if (best)
        return best->program;
    for (const auto& track : song.tracks)
        for (const auto& change : track.programChanges)
            if (change.channel == channel)
                return change.program;
    return 0;
}

// The most notes sounding together. At one tick, notes that end there stop before the
// notes starting there sound; notes without length sound together with those starting
// with them.
int mostAtOnce(const std::vector<MidiNote>& notes) {
    enum Order { End, Start, EndOfInstant };
    std::vector<std::pair<qint64, Order>> changes;
    changes.reserve(notes.size() * 2);
    for (const auto& note : notes) {
        changes.emplace_back(note.startTick, Start);
        changes.emplace_back(note.endTick, note.endTick > note.startTick ? End : EndOfInstant);
    }
    std::sort(changes.begin(), changes.end());
    int sounding = 0;
    int most = 0;
    for (const auto& change : changes) {
        sounding += change.second == Start ? 1 : -1;
        most = std::max(most, sounding);
    }
    return most;
}

} // namespace

QString percussionName() {
    // The name of the channel 10 preset, kept in Chinese as every instrument name is.
    return QString::fromUtf8(QT_TRANSLATE_NOOP("InstrumentNames", "打击"));
}

std::vector<SongPart> songParts(const MidiSong& song) {
    std::vector<SongPart> parts;
    for (std::size_t trackIndex = 0; trackIndex < song.tracks.size(); ++trackIndex) {
        const MidiTrack& track = song.tracks[trackIndex];
        std::map<int, std::vector<MidiNote>> byChannel;
        for (const auto& note : track.notes)
            byChannel[note.channel].push_back(note);
        for (const auto& [channel, notes] : byChannel) {
            SongPart part;
            part.number = int(parts.size()) + 1;
            part.track = int(trackIndex);
            part.trackName = track.name;
            part.channel = channel;
            part.percussion = channel == PercussionChannel;
            part.program = programAt(song, part.track, channel, notes.front().startTick);
            part.instrument = part.percussion ? percussionName() : instrumentNames()[part.program];
            part.noteCount = int(notes.size());
            const auto [lowest, highest] = std::minmax_element(
                notes.begin(), notes.end(),
                [](const MidiNote& a, const MidiNote& b) { return a.note < b.note; });
            part.lowestNote = lowest->note;
            part.highestNote = highest->note;
            part.mostAtOnce = mostAtOnce(notes);
            parts.push_back(std::move(part));
        }
    }
    return parts;
}

std::vector<MidiNote> partNotes(const MidiSong& song, const SongPart& part) {
    std::vector<MidiNote> notes;
    if (part.track < 0 || std::size_t(part.track) >= song.tracks.size())
        return notes;
    for (const auto& note : song.tracks[std::size_t(part.track)].notes)
        if (note.channel == part.channel)
            notes.push_back(note);
    return notes;
}

} // namespace lumeko::song
