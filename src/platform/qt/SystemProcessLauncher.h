#pragma once

#include "core/system/ProcessLauncher.h"

#include <QObject>

namespace lumeko {

// Starts programs with CreateProcess on Windows and with QProcess elsewhere. On Windows a
// watched start reports only a program that cannot start.
class SystemProcessLauncher final : public ProcessLauncher {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override;
#ifndef Q_OS_WIN
    ~SystemProcessLauncher() override;
    void startWatched(const QString& program, const QStringList& arguments,
                      std::function<void()> failed) override;

private:
    // Parent of the watched processes still running; they report nothing once this is gone.
    QObject watched_;
#endif
};

} // namespace lumeko
