#pragma once

#include <Qt>

#include <optional>

// Key events of the window system turned into what the PC-keyboard handlers work on: the
// key's Windows virtual-key code and the Shift/Ctrl/Alt bit set. This is the one place
// that knows the window systems' key numbers.
namespace lumeko::keytranslation {

// Where the virtual-key code of an event comes from.
enum class Source {
    WindowsVirtualKey, // the event's native virtual key (Windows)
    X11Keycode,        // the native scan code, an X keycode of the physical key (X11, Wayland)
    QtKey,             // only the Qt key (platforms with neither)
};

// The platform this program was built for.
Source nativeSource();

// What the handlers need of one key event.
struct RawKeyEvent {
    int qtKey = 0;
    unsigned nativeScanCode = 0;
    unsigned nativeVirtualKey = 0;
    Qt::KeyboardModifiers modifiers;
    bool press = true;
};

struct PcKeyEvent {
    int keyCode = 0;    // Windows virtual-key code
    int shiftState = 0; // 1 Shift, 2 Ctrl, 4 Alt
};

// The virtual-key code of an X keycode on the physical US layout; 0 when it has none.
int virtualKeyFromX11Keycode(unsigned keycode);
// The virtual-key code of the key that produces this Qt key on a US layout, shifted signs
// included (Key_Colon is the key of ';'); 0 when it has none.
int virtualKeyFromQtKey(int qtKey);
int shiftStateFromModifiers(Qt::KeyboardModifiers modifiers);

// The virtual key from the source, falling back to the Qt key when the event carries no
// native code. Nothing when the key is unknown. A Shift key's own event carries the
// Shift state after the event: set on its press, clear on its release.
std::optional<PcKeyEvent> translate(const RawKeyEvent& event, Source source);

} // namespace lumeko::keytranslation
