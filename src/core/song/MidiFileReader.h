#pragma once

#include "core/recording/FileNames.h"
#include "core/song/MidiSong.h"

#include <QByteArrayView>
#include <QString>

#include <filesystem>
#include <optional>

// The Standard MIDI File reader (".mid", ".midi", ".kar"): formats 0 and 1, either time
// division. A damaged file gives no song at all, never part of one.
namespace lumeko::song {

// Why a MIDI file gives no song.
struct MidiReadError {
    enum class Kind {
        Unreadable,  // missing, not a regular file, or a read failed
        TooLarge,    // larger than MaxRecordingFileBytes, refused unread
        Invalid,     // not a valid Standard MIDI File
        Unsupported, // a valid file of format 2
    };
    Kind kind = Kind::Invalid;
    // The text to show: for Invalid 「不是有效的MIDI文件：」 and the reason, in the interface's
    // language.
    QString message;
};

// Reads the song of a whole file's bytes; nothing, with why in *error, when they are not a
// Standard MIDI File of format 0 or 1.
std::optional<MidiSong> parseMidiFile(QByteArrayView bytes, MidiReadError* error = nullptr);

// Reads a MIDI file; a file above MaxRecordingFileBytes is refused without being read.
std::optional<MidiSong> readMidiFile(const QString& path, MidiReadError* error = nullptr);
std::optional<MidiSong> readMidiFile(const std::filesystem::path& path,
                                     MidiReadError* error = nullptr);

// Whether a file name ends as a MIDI file's does; the song list asks it too.
using filenames::isMidiFileName;

} // namespace lumeko::song
