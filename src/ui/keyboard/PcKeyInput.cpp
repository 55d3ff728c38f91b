#include "ui/keyboard/PcKeyInput.h"

#include "core/keyboard/KeyTranslation.h"
#include "core/keyboard/PcKeyboard.h"
#include "ui/keyboard/X11AutoRepeat.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace lumeko {

PcKeyInput::PcKeyInput(QWidget& window, PcKeyboard& keyboard, QObject* parent)
    : QObject(parent)
    , window_(window)
    , keyboard_(keyboard) {
    // Key events reach the window's QWindow before its focus widget, exactly once; the
    // application-wide filter is the one place that sees them there.
    qApp->installEventFilter(this);
    askForRepeatedPressesOnly();
}

PcKeyInput::~PcKeyInput() {
    qApp->removeEventFilter(this);
}

bool PcKeyInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (watched->isWindowType())
            keyEvent(watched, *event);
        break;
    case QEvent::WindowDeactivate:
        if (watched == &window_)
            keyboard_.releaseHeldKeys();
        break;
    case QEvent::ApplicationDeactivate:
        keyboard_.releaseHeldKeys();
        break;
    default:
        break;
    }
    return false;
}

void PcKeyInput::keyEvent(const QObject* receiver, const QEvent& event) {
    const auto& key = static_cast<const QKeyEvent&>(event);
    const bool press = key.type() == QEvent::KeyPress;
    const bool ownWindow = receiver == window_.windowHandle();
    // Another window of the program may only end what this one started.
    if (!ownWindow && (press || !keyboard_.hasHeldKeys()))
        return;
    // Releases that Qt knows to be repeats are dropped; the presses go on to the
    // auto-repeat guard.
    if (!press && key.isAutoRepeat())
        return;

    keytranslation::RawKeyEvent raw;
    raw.qtKey = key.key();
    raw.nativeScanCode = key.nativeScanCode();
    raw.nativeVirtualKey = key.nativeVirtualKey();
    raw.modifiers = key.modifiers();
    raw.press = press;
    const auto pcKey = keytranslation::translate(raw, keytranslation::nativeSource());
    if (!pcKey)
        return;
    if (press)
        keyboard_.keyDown(pcKey->keyCode, pcKey->shiftState);
    else
        keyboard_.keyUp(pcKey->keyCode);
}

} // namespace lumeko
