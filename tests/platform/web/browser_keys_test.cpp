#include "platform/web/browser_keys.h"

#include <gtest/gtest.h>

namespace plix {
namespace {

// The page must hand the game the same codes the desktop window does for the same key.
TEST(BrowserKeys, GiveTheDesktopWindowsVirtualKeyCodes) {
    struct Case {
        const char* code;
        const char* key;
        int virtualKey;
    };
    constexpr Case cases[] = {
        {"KeyL", "l", 'L'},
        {"KeyL", "L", 'L'},               // with Shift
        {"KeyZ", "y", 'Y'},               // a German or Hungarian layout swaps Y and Z
        {"Digit1", "!", '1'},             // Shift on a US layout
        {"Digit0", "\xC3\xB6", 192},      // ö on a Hungarian layout
        {"Digit0", "\xC3\x96", 192},      // Ö
        {"BracketLeft", "\xC5\x91", 219}, // ő
        {"Semicolon", "\xC3\xA9", 186},   // é
        {"Quote", "\xC3\xA4", 222},       // ä, unknown to the table: the US place
        {"ControlLeft", "Control", 17},
        {"ControlRight", "Control", 17},
        {"ShiftRight", "Shift", 16},
        {"Enter", "Enter", 13},
        {"NumpadEnter", "Enter", 13},
        {"Escape", "Escape", 27},
        {"Backspace", "Backspace", 8},
        {"Tab", "Tab", 9},
        {"Space", " ", 32},
        {"ArrowLeft", "ArrowLeft", 37},
        {"ArrowDown", "ArrowDown", 40},
        {"F1", "F1", 112},
        {"F12", "F12", 123},
        {"F24", "F24", 135},
        {"Numpad4", "4", 100},
        {"Numpad4", "ArrowLeft", 37}, // Num Lock off
        {"Numpad5", "Clear", 12},
        {"NumpadDecimal", ".", 110},
        {"NumpadDecimal", "Delete", 46},
        {"NumpadAdd", "+", 107},
        {"Minus", "-", 189},
        {"IntlBackslash", "\xC3\xAD", 226}, // í
        {"", "Unidentified", 0},
        {"Fn", "Fn", 0},
        {"F25", "F25", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(virtualKeyOfBrowserKey(c.code, c.key), c.virtualKey) << c.code << " " << c.key;
    }
}

} // namespace
} // namespace plix
