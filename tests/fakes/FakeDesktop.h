#pragma once

#include "core/system/DesktopServices.h"
#include "core/system/NotificationArea.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeInputLanguages.h"
#include "fakes/FakeMidiInPorts.h"
#include "fakes/FakeProcessLauncher.h"
#include "fakes/FakeWakeUpTimer.h"

namespace lumeko::testing {

// Desktop services for a window made in a test: no program starts, no window is ever in
// front, there is no notification area; time, the player's wake-up, the file dialogs and
// the MIDI input ports (none unless the test names some) are the fakes, which the test
// drives.
struct FakeDesktop {
    FakeDesktop() { processes.canStart = false; }

    FakeProcessLauncher processes;
    FakeInputLanguages inputLanguages;
    AbsentNotificationArea notificationArea;
    FakeClock clock;
    FakeWakeUpTimer timer;
    FakeWakeUpTimer accompanimentTimer;
    FakeFileDialogs fileDialogs;
    FakeMidiInPorts midiInputs;
    DesktopServices services{processes, inputLanguages,     notificationArea, clock,
                             timer,     accompanimentTimer, fileDialogs,      midiInputs};
};

} // namespace lumeko::testing
