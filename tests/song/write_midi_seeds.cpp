// Writes the files of the reader's table into a folder: the seeds of its fuzz target.
#include "MidiReaderRows.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("Usage: write_midi_seeds FOLDER\n", stderr);
        return 64;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder))
        return 1;
    for (const auto& row : lumeko::testing::midiReaderRows()) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(row.name) + QStringLiteral(".mid")));
        if (!file.open(QIODevice::WriteOnly) || file.write(row.bytes) != row.bytes.size())
            return 1;
    }
    return 0;
}
