/*
 * Starts a Windows process from a program and its arguments, joined into one command line by
 * windowsCommandLine, and closes both returned handles at once so none are kept.
 */
#include "platform/win/WinProcessStart.h"

#include "core/desktop/WindowsCommandLine.h"

#include <windows.h>

namespace lumeko {

bool startWindowsProcess(const std::vector<std::wstring>& programAndArguments) {
    // An empty list or empty program name fails without calling CreateProcessW.
    if (programAndArguments.empty() || programAndArguments.front().empty())
        return false;
    // CreateProcessW may write into the command line, so it gets its own buffer.
    std::wstring commandLine = windowsCommandLine(programAndArguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // With no application name, CreateProcessW takes the program from the first token of the
    // command line and searches for it.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    // The process runs on after its handles are closed; keeping them would leak them.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace lumeko
