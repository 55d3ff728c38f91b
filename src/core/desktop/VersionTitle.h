#pragma once

#include "version.h"

#include <QString>

namespace lumeko {

// "Lumeko " and the version with the minor number and revision joined: 8.3.0 gives 8.30.
inline QString versionTitle() {
    return QStringLiteral("Lumeko %1.%2%3")
        .arg(version::major)
        .arg(version::minor)
        .arg(version::patch);
}

} // namespace lumeko
