#pragma once

#include "platform/DesktopServices.h"

#include <memory>

namespace lumeko {

// The real desktop services of the system the program runs on.
class SystemDesktopServices {
public:
    SystemDesktopServices();
    ~SystemDesktopServices();

    SystemDesktopServices(const SystemDesktopServices&) = delete;
    SystemDesktopServices& operator=(const SystemDesktopServices&) = delete;

    DesktopServices& services() { return services_; }

private:
    std::unique_ptr<ProcessLauncher> processes_;
    std::unique_ptr<InputLanguages> inputLanguages_;
    std::unique_ptr<NotificationArea> notificationArea_;
    DesktopServices services_;
};

} // namespace lumeko
