#pragma once

#include "core/system/ProcessLauncher.h"

namespace lumeko {

// Starts programs with CreateProcess on Windows and with QProcess elsewhere.
class SystemProcessLauncher final : public ProcessLauncher {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override;
};

} // namespace lumeko
