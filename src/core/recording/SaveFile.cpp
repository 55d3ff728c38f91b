/*
 * Writes the bytes through QSaveFile, so the target is replaced only at commit; each failed step
 * hands the Qt error string to *error and returns false.
 */
#include "core/recording/SaveFile.h"

#include <QSaveFile>

namespace lumeko {

bool saveFile(const QString& path, const QByteArray& bytes, ReadOnlyFolder readOnlyFolder,
              QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QSaveFile file(path);
    file.setDirectWriteFallback(readOnlyFolder == ReadOnlyFolder::WriteDirectly);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        // The reason is read first; cancelWriting then keeps the partial bytes from being
        // committed.
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace lumeko
