#include "ui/keyboard/PcKeyInput.h"

#include "core/keyboard/KeyTranslation.h"
#include "core/keyboard/PcKeyboard.h"
#include "ui/keyboard/X11AutoRepeat.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>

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
    case QEvent::ShortcutOverride:
        // Qt asks before an access key (Alt+F of 文件(&F), Alt+S of 录制开始(&S)) takes the
        // key: a key that plays is claimed for the keyboard, so its press arrives as every
        // other key's does. The menus stay reachable by Alt alone, F10 and the mouse.
        if (watched == window_.windowHandle() && playsKey(*event)) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (watched->isWindowType())
            keyEvent(watched, *event);
        break;
    case QEvent::Hide:
        // Qt hands the keyboard to the menu bar when one of its menus closes by Esc, and the
        // bar would then take letters as access keys. Once the closing is done, the bar
        // gives the keyboard back.
        if (qobject_cast<QMenu*>(watched))
            QTimer::singleShot(0, this, &PcKeyInput::leaveMenuBar);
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

namespace {
std::optional<keytranslation::PcKeyEvent> pcKeyOf(const QKeyEvent& key) {
    keytranslation::RawKeyEvent raw;
    raw.qtKey = key.key();
    raw.nativeScanCode = key.nativeScanCode();
    raw.nativeVirtualKey = key.nativeVirtualKey();
    raw.modifiers = key.modifiers();
    raw.press = key.type() != QEvent::KeyRelease;
    return keytranslation::translate(raw, keytranslation::nativeSource());
}
} // namespace

void PcKeyInput::leaveMenuBar() {
    auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    // While another menu is open (Left or Right moved to it), the bar keeps the keyboard.
    if (!bar || bar->window() != &window_ || QApplication::activePopupWidget())
        return;
    // Esc is the bar's own way out: it returns the focus where it was before. A bar that
    // had nowhere to return it keeps it, and would still take letters: it lets go.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &escape);
    if (bar->hasFocus())
        bar->clearFocus();
}

bool PcKeyInput::playsKey(const QEvent& event) const {
    const auto pcKey = pcKeyOf(static_cast<const QKeyEvent&>(event));
    return pcKey && keyboard_.playsKey(pcKey->keyCode, pcKey->shiftState);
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

    const auto pcKey = pcKeyOf(key);
    if (!pcKey)
        return;
    if (press)
        keyboard_.keyDown(pcKey->keyCode, pcKey->shiftState);
    else
        keyboard_.keyUp(pcKey->keyCode);
}

} // namespace lumeko
