/*
 * Starts a program without waiting for it, through startWindowsProcess on Windows and
 * QProcess::startDetached elsewhere; an empty program name fails before either.
 */
#include "platform/qt/SystemProcessLauncher.h"

#ifdef Q_OS_WIN
#include "platform/win/WinProcessStart.h"
#else
#include <QProcess>
#endif

namespace lumeko {

bool SystemProcessLauncher::startDetached(const QString& program, const QStringList& arguments) {
    if (program.isEmpty())
        return false;
#ifdef Q_OS_WIN
    // The program goes first in the list startWindowsProcess takes, and each argument follows as
    // its own entry.
    std::vector<std::wstring> command{program.toStdWString()};
    for (const QString& argument : arguments)
        command.push_back(argument.toStdWString());
    return startWindowsProcess(command);
#else
    return QProcess::startDetached(program, arguments);
#endif
}

} // namespace lumeko
