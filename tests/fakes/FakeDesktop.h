#pragma once

#include "core/system/DesktopServices.h"
#include "core/system/InputLanguages.h"
#include "core/system/NotificationArea.h"
#include "core/system/ProcessLauncher.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeMidiInPorts.h"
#include "fakes/FakeWakeUpTimer.h"

namespace lumeko::testing {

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

// Desktop services for a window made in a test: no program starts, no window is ever in
// front, there is no notification area; time, the player's wake-up, the file dialogs and
// the MIDI input ports (none unless the test names some) are the fakes, which the test
// drives.
struct FakeDesktop {
    NoProcesses processes;
    NoInputLanguages inputLanguages;
    AbsentNotificationArea notificationArea;
    FakeClock clock;
    FakeWakeUpTimer timer;
    FakeFileDialogs fileDialogs;
    FakeMidiInPorts midiInputs;
    DesktopServices services{processes, inputLanguages, notificationArea, clock,
                             timer,     fileDialogs,    midiInputs};
};

} // namespace lumeko::testing
