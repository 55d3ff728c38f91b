#include "platform/SystemDesktopServices.h"

#include "platform/SystemProcessLauncher.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "platform/WinInputLanguages.h"
#include "platform/WinNotificationArea.h"
#else
#include "platform/NotificationArea.h"
#include "platform/QtInputLanguages.h"
#endif

namespace lumeko {

namespace {

#ifdef Q_OS_WIN
using SystemInputLanguages = WinInputLanguages;
using SystemNotificationArea = WinNotificationArea;
#else
using SystemInputLanguages = QtInputLanguages;
using SystemNotificationArea = AbsentNotificationArea;
#endif

} // namespace

SystemDesktopServices::SystemDesktopServices()
    : processes_(std::make_unique<SystemProcessLauncher>())
    , inputLanguages_(std::make_unique<SystemInputLanguages>())
    , notificationArea_(std::make_unique<SystemNotificationArea>())
    , services_{*processes_, *inputLanguages_, *notificationArea_} {}

SystemDesktopServices::~SystemDesktopServices() = default;

} // namespace lumeko
