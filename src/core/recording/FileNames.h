#pragma once

#include <QString>

#include <filesystem>

// Files the user names keep their own bytes: a std::filesystem::path holds a name that is
// not valid in the system's encoding too, as files unpacked from archives made on Chinese
// Windows carry GBK names on a UTF-8 system.
namespace lumeko::filenames {

// The path of a name as Qt gives it (from a dialog or the command line).
std::filesystem::path pathOf(const QString& name);

// A file name as the user reads it: the system's encoding, or GBK when the bytes are not
// valid UTF-8.
QString displayName(const std::filesystem::path& name);

// Whether a file name ends as a MIDI file's does (.mid, .midi, .kar, any case).
bool isMidiFileName(const QString& fileName);
bool isMidiFileName(const std::filesystem::path& path);

} // namespace lumeko::filenames
