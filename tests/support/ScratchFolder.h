#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace lumeko::testing {

// A temporary folder for the files a test writes and reads, removed afterwards.
class ScratchFolder {
public:
    QString folderPath() const { return dir_.path(); }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // Writes the file name in the folder and returns its path.
    QString put(const char* name, const QByteArray& bytes) const {
        const QString p = path(name);
        QFile file(p);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return p;
    }

    // A file's bytes; nullopt when it cannot be read, so that a missing file never equals
    // an empty one.
    static std::optional<QByteArray> contents(const QString& p) {
        QFile file(p);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

private:
    QTemporaryDir dir_;
};

} // namespace lumeko::testing
