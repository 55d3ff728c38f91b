// libFuzzer target: the MIDI file reader on any bytes, then the parts of whatever song it
// reads and each part fitted onto the keys.
#include "core/recording/RecordingFile.h"
#include "core/song/KeyboardFit.h"
#include "core/song/MidiFileReader.h"
#include "core/song/SongParts.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Stops the process at once when a property fails, so libFuzzer records the current input as a
// crash.
void check(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace

// For any bytes, the reader must either return a song or fill in a non-empty error message. For a
// returned song, every note must be ordered and inside the MIDI range, and every part's counts
// must be consistent.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumeko;
    using namespace lumeko::song;
    MidiReadError error;
    const auto midiSong =
        parseMidiFile(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), &error);
    if (!midiSong) {
        check(!error.message.isEmpty());
        return 0;
    }
    for (const auto& track : midiSong->tracks)
        for (const auto& note : track.notes)
            check(note.startTick <= note.endTick && note.note >= 0 && note.note < 128);
    for (const auto& part : songParts(*midiSong)) {
        check(part.noteCount > 0 && part.lowestNote <= part.highestNote);
        check(part.mostAtOnce >= 1 && part.mostAtOnce <= part.noteCount);
        if (part.percussion)
            continue;
        const auto notes = timedNotes(*midiSong, partNotes(*midiSong, part));
        // Fits each pitched part twice: once folding outside notes and keeping every note, once
        // leaving them out and keeping only top notes. Either way, each input note must end up on
        // a key or be counted as left out.
        for (const bool drop : {false, true}) {
            FitOptions options;
            options.outside = drop ? OutsideNotes::Leave : OutsideNotes::Fold;
            options.topNoteOnly = drop;
            const FittedPart fitted = fitNotes(notes, options);
            check(fitted.keyNotes.size() + std::size_t(fitted.leftOut + fitted.leftUnderTop) ==
                  notes.size());
            // Every fitted part can be saved as a recording.
            check(!recordingFileProblem(fitted.events).has_value());
            for (const auto& event : fitted.events)
                check(event.gap >= 0);
        }
    }
    return 0;
}
