#include "platform/win/WinConsole.h"

#include <io.h>
#include <windows.h>

#include <algorithm>

namespace lumeko {

bool writeToConsole(std::FILE* stream, std::wstring_view text) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return false;
    // What the stream holds must come first.
    std::fflush(stream);
    // WriteConsoleW takes a DWORD count and may write less than it is given.
    while (!text.empty()) {
        const auto count = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 15));
        DWORD written = 0;
        if (!WriteConsoleW(handle, text.data(), count, &written, nullptr) || written == 0)
            break;
        text.remove_prefix(written);
    }
    return true;
}

} // namespace lumeko
