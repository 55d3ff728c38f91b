#pragma once

#include <string>
#include <vector>

namespace lumeko {

// The command line that hands `arguments` (the program first) to a Windows program whole:
// an argument with a blank, a tab or a double quote, or an empty one, is put in double
// quotes, with its quotes and the backslashes before them escaped the way the C runtime and
// CommandLineToArgvW read them back. Arguments without such characters stay as they are.
std::wstring windowsCommandLine(const std::vector<std::wstring>& arguments);

} // namespace lumeko
