/*
 * Switches the X server to detectable auto-repeat through Xkb, only when built with X11 support
 * and running on an X11 display.
 */
#include "ui/keyboard/X11AutoRepeat.h"

#ifdef LUMEKO_HAS_X11
#include <QGuiApplication>

#include <X11/XKBlib.h>
#endif

namespace lumeko {

void askForRepeatedPressesOnly() {
#ifdef LUMEKO_HAS_X11
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (Display* display = x11->display())
            XkbSetDetectableAutoRepeat(display, True, nullptr);
    }
#endif
}

} // namespace lumeko
