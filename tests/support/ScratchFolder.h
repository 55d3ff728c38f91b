#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace lumeko::testing {

// A temporary folder for the files a test writes and reads, removed afterwards.
class ScratchFolder {
public:
    QString folderPath() const { return dir_.path(); }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    // The names of the files in the folder, hidden ones too: a save still under way is one.
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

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
