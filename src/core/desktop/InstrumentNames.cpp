#include "core/desktop/InstrumentNames.h"

#include <QFile>
#include <QtGlobal>

namespace lumeko {

namespace {

QStringList loadInstrumentNames() {
    QFile file(QStringLiteral(":/text/instrument_names.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the instrument names are missing from the program's resources");
    QStringList names = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    while (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    if (names.size() != InstrumentCount)
        qFatal("the program's resources hold %d instrument names instead of 128",
               static_cast<int>(names.size()));
    return names;
}

} // namespace

const QStringList& instrumentNames() {
    static const QStringList names = loadInstrumentNames();
    return names;
}

} // namespace lumeko
