// Links every Windows-only piece into one program, so that a missing import library or a
// changed signature shows at build time. The program is built, not run.
#include "core/desktop/TraySweep.h"
#include "core/keyboard/InputLanguageGuard.h"
#include "platform/win/WinConsole.h"
#include "platform/win/WinInputLanguages.h"
#include "platform/win/WinNotificationArea.h"
#include "platform/win/WinProcessStart.h"

#include <windows.h>

int main(int argc, char* argv[]) {
    (void)argv;
    lumeko::WinInputLanguages languages;
    lumeko::InputLanguageGuard guard(languages);
    guard.tick(reinterpret_cast<lumeko::InputLanguages::WindowHandle>(GetConsoleWindow()));

    lumeko::writeToConsole(stdout, L"\u7535\u5b50\u7434\n");
    if (argc > 1) {
        lumeko::WinNotificationArea area;
        lumeko::sweepNotificationArea(area);
        return lumeko::startWindowsProcess({L"notepad.exe", L"C:\\Program Files\\Lumeko"}) ? 0 : 1;
    }
    return guard.wasForeground() ? 0 : 2;
}
