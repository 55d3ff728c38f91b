#pragma once

#include <QString>
#include <QStringList>

namespace lumeko {

// Starts other programs: the text editor for the read-me and the volume mixer.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;

    // Starts `program` (found on the system's search path) with `arguments` as a new process
    // with a normal window, without waiting for it. Never through a shell: each argument
    // reaches the program whole, blanks and quotes included. False when it could not start.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

} // namespace lumeko
