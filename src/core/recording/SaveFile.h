#pragma once

#include <QByteArray>
#include <QString>

namespace lumeko {

// What to do when the folder cannot hold a temporary file beside the target.
enum class ReadOnlyFolder {
    Fail,
    // A writable file there is written directly, so it is replaced before it is complete.
    WriteDirectly,
};

// Replaces the file at `path` with `bytes` through a temporary file beside it, renamed over
// the target only once complete. On failure the reason goes to *error (when given).
bool saveFile(const QString& path, const QByteArray& bytes, ReadOnlyFolder readOnlyFolder,
              QString* error);

} // namespace lumeko
