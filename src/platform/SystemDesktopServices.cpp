/*
 * Creates the platform's real service objects and binds them into one DesktopServices value.
 * Windows gets its own input-language and notification-area classes; other systems use Qt's input
 * languages and the absent notification area. This object owns everything the references in
 * services_ point to, so it must outlive every user of services().
 */
#include "platform/SystemDesktopServices.h"

#include "platform/qt/MixerProgram.h"
#include "platform/qt/PreciseWakeUpTimer.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/SystemClock.h"
#include "platform/qt/SystemProcessLauncher.h"
#include "platform/rtmidi/SystemMidiInPorts.h"

#include <QStandardPaths>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include "platform/win/WinInputLanguages.h"
#include "platform/win/WinNotificationArea.h"
#else
#include "core/system/NotificationArea.h"
#include "platform/qt/QtInputLanguages.h"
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

// Members initialise in declaration order and services_ is declared last, so every pointer
// dereferenced here already holds its object. The two timers are separate objects, so starting one
// does not replace the other's pending wake-up.
SystemDesktopServices::SystemDesktopServices()
    : processes_(std::make_unique<SystemProcessLauncher>())
    , inputLanguages_(std::make_unique<SystemInputLanguages>())
    , notificationArea_(std::make_unique<SystemNotificationArea>())
    , clock_(std::make_unique<SystemClock>())
    , timer_(std::make_unique<PreciseWakeUpTimer>())
    , accompanimentTimer_(std::make_unique<PreciseWakeUpTimer>())
    , fileDialogs_(std::make_unique<QtFileDialogs>())
    , midiInputs_(std::make_unique<SystemMidiInPorts>())
    , services_{*processes_,
                *inputLanguages_,
                *notificationArea_,
                *clock_,
                *timer_,
                *accompanimentTimer_,
                *fileDialogs_,
                *midiInputs_,
                findMixerProgram(),
                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)} {}

SystemDesktopServices::~SystemDesktopServices() = default;

void SystemDesktopServices::setDialogParent(QWidget* window) {
    fileDialogs_->setParent(window);
}

} // namespace lumeko
