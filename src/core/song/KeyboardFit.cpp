/*
 * Fits MIDI notes onto the keyboard's keys and turns them into recorded key events. timedNotes
 * converts ticks to seconds; fitNotes scales times by the tempo, may keep only the highest note of
 * each group, chooses the octave, maps each note to a key index (folding or dropping those
 * outside), then hands the key notes to keyEvents. Grouping comes from forEachGroup, shared by
 * highestOfEachGroup and keyEvents, and expects notes sorted by start.
 */
#include "core/song/KeyboardFit.h"

#include "core/keyboard/KeyMap.h"
#include "core/midi/KeyNotes.h"

#include <algorithm>
#include <cstdlib>

namespace lumeko::song {

namespace {

int lowestNoteAt(int octave) {
    // Each octave setting moves the lowest key's note by 12 semitones.
    return chords::LowestKeyNote + 12 * octave;
}

bool byStartThenNote(const TimedNote& a, const TimedNote& b) {
    return a.start < b.start || (a.start == b.start && a.note < b.note);
}

// Calls visit(first, last) for each group of the sorted notes: those starting within
// GroupWindowSeconds of the group's first note.
template <typename Visit>
void forEachGroup(const std::vector<TimedNote>& notes, Visit visit) {
    for (std::size_t first = 0; first < notes.size();) {
        std::size_t last = first + 1;
        // The window is measured from the group's first note and not chained: notes at 0, 0.03 and
        // 0.06 seconds form the groups {0, 0.03} and {0.06}.
        while (last < notes.size() && notes[last].start - notes[first].start < GroupWindowSeconds)
            ++last;
        visit(first, last);
        first = last;
    }
}

std::vector<TimedNote> highestOfEachGroup(const std::vector<TimedNote>& notes) {
    std::vector<TimedNote> kept;
    forEachGroup(notes, [&](std::size_t first, std::size_t last) {
        // max_element keeps the first of equal highest notes.
        kept.push_back(*std::max_element(
            notes.begin() + std::ptrdiff_t(first), notes.begin() + std::ptrdiff_t(last),
            [](const TimedNote& a, const TimedNote& b) { return a.note < b.note; }));
    });
    return kept;
}

} // namespace

std::vector<TimedNote> timedNotes(const MidiSong& song, const std::vector<MidiNote>& notes) {
    const SongClock clock(song);
    std::vector<TimedNote> timed;
    timed.reserve(notes.size());
    for (const auto& note : notes)
        timed.push_back(
            {clock.secondsAt(note.startTick), clock.secondsAt(note.endTick), note.note});
    std::stable_sort(timed.begin(), timed.end(), byStartThenNote);
    return timed;
}

int proposedOctave(const std::vector<TimedNote>& notes) {
    int best = 0;
    long bestCount = -1;
    // Nearest to 0 first, the lower of two as near first: a later octave wins only with more.
    for (const int octave : {0, -1, 1, -2, 2, -3, 3, 4}) {
        const int lowest = lowestNoteAt(octave);
        const long count = std::count_if(notes.begin(), notes.end(), [&](const TimedNote& note) {
            return note.note >= lowest && note.note < lowest + keymap::KeyCount;
        });
        if (count > bestCount) {
            best = octave;
            bestCount = count;
        }
    }
    return best;
}

FittedPart fitNotes(std::vector<TimedNote> notes, const FitOptions& options) {
    FittedPart fitted;
    // Times are divided by the tempo factor: 50 percent gives a scale of 2 and doubles every time.
    const double scale =
        100.0 / std::clamp(options.tempoPercent, LowestTempoPercent, HighestTempoPercent);
    for (auto& note : notes) {
        note.start *= scale;
        note.end *= scale;
    }
    // Sorted here because the caller's notes may be in any order, and grouping needs them by
    // start.
    std::stable_sort(notes.begin(), notes.end(), byStartThenNote);
    if (options.topNoteOnly) {
        const std::size_t before = notes.size();
        notes = highestOfEachGroup(notes);
        fitted.leftUnderTop = int(before - notes.size());
    }

    // A chosen octave is clamped to the keyboard's settings just as the proposed one is.
    fitted.octave =
        std::clamp(options.octave.value_or(proposedOctave(notes)), LowestOctave, HighestOctave);
    const int lowest = lowestNoteAt(fitted.octave);
    for (const auto& note : notes) {
        int key = note.note - lowest;
        if (!keymap::isValidKey(key)) {
            if (options.outside == OutsideNotes::Leave) {
                ++fitted.leftOut;
                continue;
            }
            // Folding moves a note by whole octaves onto the keys: with 44 keys, key -5 becomes 7
            // and key 50 becomes 38.
            while (key < 0)
                key += 12;
            while (key >= keymap::KeyCount)
                key -= 12;
            ++fitted.moved;
        }
        fitted.keyNotes.push_back({note.start, note.end, key});
    }
    // Sorted again because folding can change which note is lower among notes that start together.
    std::stable_sort(fitted.keyNotes.begin(), fitted.keyNotes.end(), byStartThenNote);
    fitted.events = keyEvents(fitted.keyNotes);
    return fitted;
}

Recording keyEvents(const std::vector<TimedNote>& keyNotes) {
    std::vector<TimedNote> notes = keyNotes;
    std::stable_sort(notes.begin(), notes.end(), byStartThenNote);
    Recording events;
    double now = 0;
    const auto add = [&](double time, KeyAction action) {
        // Each event's gap is measured from the latest time so far and is never negative; a time
        // earlier than that adds no gap, and now never goes back.
        events.push_back({float(std::max(0.0, time - now)), action});
        now = std::max(now, time);
    };
    forEachGroup(notes, [&](std::size_t first, std::size_t last) {
        const double start = notes[first].start;
        double end = start;
        std::vector<int> keys;
        for (std::size_t i = first; i < last; ++i) {
            keys.push_back(notes[i].note);
            end = std::max(end, notes[i].end);
        }
        // A group's keys are pressed lowest first, each once, even when two notes fold onto the
        // same key.
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (const int key : keys)
            add(start, KeyAction::press(key));
        // The release is cut at the next group's start: a group held to 1.0 seconds with the next
        // group at 0.5 releases at 0.5, and the next presses follow with a gap of 0.
        if (last < notes.size())
            end = std::min(end, notes[last].start);
        add(end, KeyAction::releaseAll());
    });
    return events;
}

} // namespace lumeko::song
