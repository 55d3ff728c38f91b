/*
 * Turns a window-system key event into a Windows virtual-key code plus a Shift/Ctrl/Alt bit set.
 * translate picks where the code comes from by the build's source: the native virtual key on
 * Windows, a lookup of the native scan code as an X keycode on other non-macOS builds, and the Qt
 * key on macOS or whenever the first attempt yields 0. Both lookups are linear scans of constant
 * arrays that return 0 for an unknown key, and translate turns that 0 into no event. The modifier
 * bits come from Qt's modifier flags, with the Shift bit set by hand for the Shift key's own
 * event.
 */
#include "core/keyboard/KeyTranslation.h"

#include <array>
#include <utility>

namespace lumeko::keytranslation {

namespace {

// Windows virtual-key codes used below.
enum Vk : int {
    VkBack = 8,
    VkTab = 9,
    VkReturn = 13,
    VkShift = 16,
    VkControl = 17,
    VkMenu = 18,
    VkPause = 19,
    VkCapital = 20,
    VkEscape = 27,
    VkSpace = 32,
    VkPrior = 33,
    VkNext = 34,
    VkEnd = 35,
    VkHome = 36,
    VkLeft = 37,
    VkUp = 38,
    VkRight = 39,
    VkDown = 40,
    VkSnapshot = 44,
    VkInsert = 45,
    VkDelete = 46,
    VkLWin = 91,
    VkRWin = 92,
    VkApps = 93,
    // Keypad digits 0..9 have consecutive codes from here, so the tables below write them as
    // VkNumpad0 + n.
    VkNumpad0 = 96,
    VkMultiply = 106,
    VkAdd = 107,
    VkSubtract = 109,
    VkDecimal = 110,
    VkDivide = 111,
    // F1..F24 have consecutive codes, so F2..F12 appear below as VkF1 + n and virtualKeyFromQtKey
    // offsets from this value.
    VkF1 = 112,
    VkNumLock = 144,
    VkScroll = 145,
    VkOem1 = 186,      // ; :
    VkOemPlus = 187,   // = +
    VkOemComma = 188,  // , <
    VkOemMinus = 189,  // - _
    VkOemPeriod = 190, // . >
    VkOem2 = 191,      // / ?
    VkOem3 = 192,      // ` ~
    VkOem4 = 219,      // [ {
    VkOem5 = 220,      // \ |
    VkOem6 = 221,      // ] }
    VkOem7 = 222,      // ' "
    VkOem102 = 226,    // the extra key of ISO keyboards
};

// X keycodes (evdev numbering, the Linux key code plus 8) of the physical US layout.
constexpr std::pair<unsigned, int> x11Keycodes[] = {
    {9, VkEscape},       {10, '1'},         {11, '2'},           {12, '3'},
    {13, '4'},           {14, '5'},         {15, '6'},           {16, '7'},
    {17, '8'},           {18, '9'},         {19, '0'},           {20, VkOemMinus},
    {21, VkOemPlus},     {22, VkBack},      {23, VkTab},         {24, 'Q'},
    {25, 'W'},           {26, 'E'},         {27, 'R'},           {28, 'T'},
    {29, 'Y'},           {30, 'U'},         {31, 'I'},           {32, 'O'},
    {33, 'P'},           {34, VkOem4},      {35, VkOem6},        {36, VkReturn},
    {37, VkControl},     {38, 'A'},         {39, 'S'},           {40, 'D'},
    {41, 'F'},           {42, 'G'},         {43, 'H'},           {44, 'J'},
    {45, 'K'},           {46, 'L'},         {47, VkOem1},        {48, VkOem7},
    {49, VkOem3},        {50, VkShift},     {51, VkOem5},        {52, 'Z'},
    {53, 'X'},           {54, 'C'},         {55, 'V'},           {56, 'B'},
    {57, 'N'},           {58, 'M'},         {59, VkOemComma},    {60, VkOemPeriod},
    {61, VkOem2},        {62, VkShift},     {63, VkMultiply},    {64, VkMenu},
    {65, VkSpace},       {66, VkCapital},   {67, VkF1},          {68, VkF1 + 1},
    {69, VkF1 + 2},      {70, VkF1 + 3},    {71, VkF1 + 4},      {72, VkF1 + 5},
    {73, VkF1 + 6},      {74, VkF1 + 7},    {75, VkF1 + 8},      {76, VkF1 + 9},
    {77, VkNumLock},     {78, VkScroll},    {79, VkNumpad0 + 7}, {80, VkNumpad0 + 8},
    {81, VkNumpad0 + 9}, {82, VkSubtract},  {83, VkNumpad0 + 4}, {84, VkNumpad0 + 5},
    {85, VkNumpad0 + 6}, {86, VkAdd},       {87, VkNumpad0 + 1}, {88, VkNumpad0 + 2},
    {89, VkNumpad0 + 3}, {90, VkNumpad0},   {91, VkDecimal},     {94, VkOem102},
    {95, VkF1 + 10},     {96, VkF1 + 11},   {104, VkReturn},     {105, VkControl},
    {106, VkDivide},     {107, VkSnapshot}, {108, VkMenu},       {110, VkHome},
    {111, VkUp},         {112, VkPrior},    {113, VkLeft},       {114, VkRight},
    {115, VkEnd},        {116, VkDown},     {117, VkNext},       {118, VkInsert},
    {119, VkDelete},     {127, VkPause},    {133, VkLWin},       {134, VkRWin},
    {135, VkApps},
};

// Qt keys whose virtual key is not their own value.
constexpr std::pair<int, int> qtKeys[] = {
    {Qt::Key_Semicolon, VkOem1},
    {Qt::Key_Colon, VkOem1},
    {Qt::Key_Apostrophe, VkOem7},
    {Qt::Key_QuoteDbl, VkOem7},
    {Qt::Key_BracketLeft, VkOem4},
    {Qt::Key_BraceLeft, VkOem4},
    {Qt::Key_BracketRight, VkOem6},
    {Qt::Key_BraceRight, VkOem6},
    {Qt::Key_Comma, VkOemComma},
    {Qt::Key_Less, VkOemComma},
    {Qt::Key_Period, VkOemPeriod},
    {Qt::Key_Greater, VkOemPeriod},
    {Qt::Key_Slash, VkOem2},
    {Qt::Key_Question, VkOem2},
    {Qt::Key_Minus, VkOemMinus},
    {Qt::Key_Underscore, VkOemMinus},
    {Qt::Key_Equal, VkOemPlus},
    {Qt::Key_Plus, VkOemPlus},
    {Qt::Key_Backslash, VkOem5},
    {Qt::Key_Bar, VkOem5},
    {Qt::Key_QuoteLeft, VkOem3},
    {Qt::Key_AsciiTilde, VkOem3},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Shift, VkShift},
    {Qt::Key_Control, VkControl},
    {Qt::Key_Alt, VkMenu},
    {Qt::Key_Space, VkSpace},
    {Qt::Key_Return, VkReturn},
    {Qt::Key_Enter, VkReturn},
    {Qt::Key_Escape, VkEscape},
    {Qt::Key_Tab, VkTab},
    {Qt::Key_Backtab, VkTab},
    {Qt::Key_Backspace, VkBack},
    {Qt::Key_CapsLock, VkCapital},
    {Qt::Key_Insert, VkInsert},
    {Qt::Key_Delete, VkDelete},
    {Qt::Key_Home, VkHome},
    {Qt::Key_End, VkEnd},
    {Qt::Key_PageUp, VkPrior},
    {Qt::Key_PageDown, VkNext},
    {Qt::Key_Left, VkLeft},
    {Qt::Key_Up, VkUp},
    {Qt::Key_Right, VkRight},
    {Qt::Key_Down, VkDown},
    {Qt::Key_Pause, VkPause},
    {Qt::Key_Meta, VkLWin},
    {Qt::Key_Menu, VkApps},
};

} // namespace

// Decided at compile time, not from the running session: macOS builds use the Qt key alone, and
// every non-Windows, non-macOS build reads the scan code as an X keycode.
Source nativeSource() {
#if defined(Q_OS_WIN)
    return Source::WindowsVirtualKey;
#elif defined(Q_OS_MACOS)
    return Source::QtKey;
#else
    return Source::X11Keycode;
#endif
}

// Linear search of the table; keycodes that are absent from it, such as 92, 93 or 97, give 0,
// which translate takes as a cue to try the Qt key.
int virtualKeyFromX11Keycode(unsigned keycode) {
    for (const auto& [x11, vk] : x11Keycodes) {
        if (x11 == keycode)
            return vk;
    }
    return 0;
}

// Three steps in order: letters and digits pass through unchanged, because Qt::Key_A is 0x41 like
// 'A'; F-keys are offset from VkF1; everything else is looked up in qtKeys, and unknown keys give
// 0.
int virtualKeyFromQtKey(int qtKey) {
    // Letters and digits share their codes with the virtual keys.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    // Example: Key_F3 gives 112 + 2 = 114, and Key_F24 gives 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VkF1 + (qtKey - Qt::Key_F1);
    for (const auto& [key, vk] : qtKeys) {
        if (key == qtKey)
            return vk;
    }
    return 0;
}

// The bits match PcKeyEvent::shiftState. Other modifiers, such as Meta or the keypad flag, are
// dropped. For example, Shift+Alt gives 1 | 4 = 5.
int shiftStateFromModifiers(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= 1;
    if (modifiers & Qt::ControlModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return state;
}

std::optional<PcKeyEvent> translate(const RawKeyEvent& event, Source source) {
    int keyCode = 0;
    if (source == Source::WindowsVirtualKey)
        keyCode = static_cast<int>(event.nativeVirtualKey);
    else if (source == Source::X11Keycode && event.nativeScanCode != 0)
        keyCode = virtualKeyFromX11Keycode(event.nativeScanCode);
    // Reached on macOS, for an X scan code of 0 or one absent from the table, and for a Windows
    // event whose native virtual key is 0.
    if (keyCode == 0)
        keyCode = virtualKeyFromQtKey(event.qtKey);
    // Only codes 1..254 are passed on. A 0 from both lookups means an unknown key and produces no
    // event.
    if (keyCode <= 0 || keyCode > 254)
        return std::nullopt;

    int shiftState = shiftStateFromModifiers(event.modifiers);
    // The Shift key's own event gets the Shift bit as it stands after the event, whatever the
    // modifier flags said. Pressing Shift while Ctrl is held gives 2 | 1 = 3, and releasing it
    // gives 3 & ~1 = 2.
    if (keyCode == VkShift)
        shiftState = event.press ? (shiftState | 1) : (shiftState & ~1);
    return PcKeyEvent{keyCode, shiftState};
}

} // namespace lumeko::keytranslation
