/*
 * Checks the key translation helpers: raw X11 keycodes and Qt keys become one set of integer key
 * codes, and translate picks between them by Source and adds a shift state built from the
 * modifiers.
 */
#include "core/keyboard/KeyTranslation.h"

#include <gtest/gtest.h>

using namespace lumeko::keytranslation;

namespace {

TEST(KeyTranslation, X11KeycodesOfThePhysicalUsLayout) {
    // Left and right modifier keys share a code (50 and 62 both give 16), and keycodes outside the
    // table, such as 0 and 255, give 0.
    const std::vector<std::pair<unsigned, int>> rows = {
        {24, 'Q'}, {25, 'W'}, {33, 'P'}, {34, 219}, {38, 'A'}, {46, 'L'}, {47, 186},
        {48, 222}, {52, 'Z'}, {56, 'B'}, {61, 191}, {50, 16},  {62, 16},  {37, 17},
        {105, 17}, {64, 18},  {108, 18}, {65, 32},  {10, '1'}, {19, '0'}, {35, 221},
        {51, 220}, {9, 27},   {67, 112}, {0, 0},    {255, 0},
    };
    for (const auto& [keycode, vk] : rows)
        EXPECT_EQ(virtualKeyFromX11Keycode(keycode), vk) << "keycode " << keycode;
}

TEST(KeyTranslation, QtKeysIncludingTheShiftedSigns) {
    // Shifted signs give the code of their unshifted key, so Key_Colon and Key_Semicolon both give
    // 186 and Key_Exclam gives '1'; keys with no code, such as Key_Eacute, give 0.
    const std::vector<std::pair<int, int>> rows = {
        {Qt::Key_Q, 'Q'},           {Qt::Key_B, 'B'},          {Qt::Key_Semicolon, 186},
        {Qt::Key_Colon, 186},       {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
        {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},  {Qt::Key_Shift, 16},
        {Qt::Key_Exclam, '1'},      {Qt::Key_5, '5'},          {Qt::Key_Space, 32},
        {Qt::Key_F12, 123},         {Qt::Key_unknown, 0},      {Qt::Key_Eacute, 0},
    };
    for (const auto& [key, vk] : rows)
        EXPECT_EQ(virtualKeyFromQtKey(key), vk) << "Qt key " << std::hex << key;
}

TEST(KeyTranslation, EventsTakeTheSourceThenFallBackToTheQtKey) {
    struct Row {
        const char* what;
        RawKeyEvent event;
        Source source;
        std::optional<int> keyCode;
        int shiftState;
    };
    // Event fields read as Qt key, X11 keycode, Windows virtual key, modifiers and pressed; a
    // keycode of 0 falls back to the Qt key. shiftState adds Shift 1, Ctrl 2 and Alt 4, so all
    // three give 7, and a Shift key counts as Shift on its own press and not on its release,
    // whatever the modifiers say.
    const std::vector<Row> rows = {
        {"X11 keycode wins over the Qt key of another layout",
         {Qt::Key_A, 24, 0, Qt::NoModifier, true},
         Source::X11Keycode,
         'Q',
         0},
        {"no scan code: the Qt key",
         {Qt::Key_Colon, 0, 0, Qt::ShiftModifier, true},
         Source::X11Keycode,
         186,
         1},
        {"Windows virtual key",
         {Qt::Key_W, 17, 'W', Qt::ControlModifier, true},
         Source::WindowsVirtualKey,
         'W',
         2},
        {"Ctrl+Alt+Shift",
         {Qt::Key_W, 25, 0, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, true},
         Source::X11Keycode,
         'W',
         7},
        {"Shift's own press carries Shift",
         {Qt::Key_Shift, 50, 0, Qt::NoModifier, true},
         Source::X11Keycode,
         16,
         1},
        {"Shift's own release drops it",
         {Qt::Key_Shift, 62, 0, Qt::ShiftModifier, false},
         Source::X11Keycode,
         16,
         0},
        {"an unknown key",
         {Qt::Key_unknown, 0, 0, Qt::NoModifier, true},
         Source::X11Keycode,
         std::nullopt,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto result = translate(row.event, row.source);
        // Checks presence first, so an unexpected nullopt fails here instead of being dereferenced
        // below.
        ASSERT_EQ(result.has_value(), row.keyCode.has_value());
        if (result) {
            EXPECT_EQ(result->keyCode, *row.keyCode);
            EXPECT_EQ(result->shiftState, row.shiftState);
        }
    }
}

} // namespace
