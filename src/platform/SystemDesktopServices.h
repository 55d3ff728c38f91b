#pragma once

#include "core/system/DesktopServices.h"

#include <memory>

class QWidget;

namespace lumeko {

class QtFileDialogs;

// The real desktop services of the system the program runs on.
class SystemDesktopServices {
public:
    SystemDesktopServices();
    ~SystemDesktopServices();

    SystemDesktopServices(const SystemDesktopServices&) = delete;
    SystemDesktopServices& operator=(const SystemDesktopServices&) = delete;

    DesktopServices& services() { return services_; }
    // The window the file dialogs are modal over, once it exists.
    void setDialogParent(QWidget* window);

private:
    std::unique_ptr<ProcessLauncher> processes_;
    std::unique_ptr<InputLanguages> inputLanguages_;
    std::unique_ptr<NotificationArea> notificationArea_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<WakeUpTimer> timer_;
    std::unique_ptr<WakeUpTimer> accompanimentTimer_;
    std::unique_ptr<QtFileDialogs> fileDialogs_;
    std::unique_ptr<MidiInPorts> midiInputs_;
    DesktopServices services_;
};

} // namespace lumeko
