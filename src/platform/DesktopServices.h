#pragma once

namespace lumeko {

class InputLanguages;
class NotificationArea;
class ProcessLauncher;

// What the desktop provides to the main window besides MIDI output and message boxes:
// starting the text editor and the mixer, the input languages, the notification area.
struct DesktopServices {
    ProcessLauncher& processes;
    InputLanguages& inputLanguages;
    NotificationArea& notificationArea;

    // Services that do nothing: no program starts, no window is ever in front, there is no
    // notification area to sweep. For windows made without a desktop (tests).
    static DesktopServices& inert();
};

} // namespace lumeko
