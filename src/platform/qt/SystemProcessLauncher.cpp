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
    std::vector<std::wstring> command{program.toStdWString()};
    for (const QString& argument : arguments)
        command.push_back(argument.toStdWString());
    return startWindowsProcess(command);
#else
    return QProcess::startDetached(program, arguments);
#endif
}

} // namespace lumeko

#ifndef Q_OS_WIN
namespace lumeko {

SystemProcessLauncher::~SystemProcessLauncher() {
    // Deleting a process ends it and would report it as failed.
    for (QProcess* process : watched_.findChildren<QProcess*>())
        process->disconnect();
}

void SystemProcessLauncher::startWatched(const QString& program, const QStringList& arguments,
                                         std::function<void()> failed) {
    if (program.isEmpty()) {
        failed();
        return;
    }
    // A child of this program, so that its end can be seen; whatever it starts in turn (the
    // editor) is not, and stays when this program ends.
    auto* process = new QProcess(&watched_);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int status, QProcess::ExitStatus how) {
                         if (how != QProcess::NormalExit || status != 0)
                             failed();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         failed();
                         process->deleteLater();
                     });
    process->start(program, arguments);
}

} // namespace lumeko
#endif
