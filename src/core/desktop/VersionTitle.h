#pragma once

#include "version.h"

#include <QString>

namespace lumeko {

// The program's name; also the title of its message boxes.
inline QString programName() {
    return QStringLiteral("Lumeko");
}

// The name and the version with the minor number and revision joined: 8.3.0 gives 8.30.
inline QString versionTitle() {
    return QStringLiteral("%1 %2.%3%4")
        .arg(programName())
        .arg(version::major)
        .arg(version::minor)
        .arg(version::patch);
}

} // namespace lumeko
