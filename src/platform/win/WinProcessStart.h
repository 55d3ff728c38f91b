#pragma once

#include <string>
#include <vector>

namespace lumeko {

// Starts a program (the first entry, found on the system's search path) with the following
// entries as its arguments, as a new process with a normal window, without waiting for it.
// Windows only. False when CreateProcess fails.
bool startWindowsProcess(const std::vector<std::wstring>& programAndArguments);

} // namespace lumeko
