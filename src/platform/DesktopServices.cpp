/*
 * Supplies the do-nothing desktop services: private classes that start no process and report no
 * window or language, together with the absent notification area.
 */
#include "platform/DesktopServices.h"

#include "platform/InputLanguages.h"
#include "platform/NotificationArea.h"
#include "platform/ProcessLauncher.h"

namespace lumeko {

namespace {

class NoProcesses final : public ProcessLauncher {
public:
    bool startDetached(const QString&, const QStringList&) override { return false; }
};

class NoInputLanguages final : public InputLanguages {
public:
    WindowHandle foregroundWindow() override { return 0; }
    std::vector<Layout> installedLayouts(int) override { return {}; }
    bool isInputMethod(Layout) override { return false; }
    void activate(Layout) override {}
};

} // namespace

// Function-local statics are built once, on the first call, and live to the program's end, so
// every caller gets the same object.
DesktopServices& DesktopServices::inert() {
    static NoProcesses processes;
    static NoInputLanguages languages;
    static AbsentNotificationArea area;
    static DesktopServices services{processes, languages, area};
    return services;
}

} // namespace lumeko
