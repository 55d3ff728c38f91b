#pragma once

#include <cstdio>
#include <string_view>

namespace lumeko {

// Writes text to a Windows console as UTF-16, which the console shows whatever its code
// page (bytes would go through the code page, which turns Chinese into "?"). False, with
// nothing written, when `stream` is not a console (a file or a pipe): its bytes are the
// caller's. Windows only.
bool writeToConsole(std::FILE* stream, std::wstring_view text);

} // namespace lumeko
