/*
 * Checks virtualKeyOf, which turns an SDL scancode, the keycode the layout gives and the state of
 * Num Lock into one numeric key code. The tests are tables of KeyCase rows run through
 * expectCodes. They pin down which input decides: the place for keys that are the same on every
 * layout, Num Lock for the keypad digits, and the character for the rest, with the place as a
 * fallback when the character is unknown. Zero is the answer when neither gives a code.
 */
#include "platform/sdl/virtual_keys.h"

#include <gtest/gtest.h>

namespace plix {
namespace {

// One row of a table: a key as SDL reports it and the code it must give. The name serves only to
// identify the row in a failure message.
struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode keycode; // what the layout puts on the key
    int expected;
};

// Takes a pointer range because the tables differ in length. A mismatch does not stop the loop, so
// one run reports each wrong row.
void expectCodes(const KeyCase* begin, const KeyCase* end, bool numLock) {
    for (const auto* key = begin; key != end; ++key) {
        EXPECT_EQ(virtualKeyOf(key->scancode, key->keycode, numLock), key->expected) << key->name;
    }
}

TEST(VirtualKeys, LayoutIndependentKeysGoByTheirPlace) {
    // Some pairs share a code and others do not: both Enter keys give 13, while the two Windows
    // keys give 91 and 92. F12 and F13 are both listed because their scancodes are not adjacent in
    // SDL although their codes, 123 and 124, are; arithmetic from F1 alone would go wrong at F13.
    const KeyCase cases[] = {
        {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8},
        {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, 9},
        {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 13},
        {"right Shift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 16},
        {"left Ctrl", SDL_SCANCODE_LCTRL, SDLK_LCTRL, 17},
        {"AltGr", SDL_SCANCODE_RALT, SDLK_RALT, 18},
        {"Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, 19},
        {"Caps Lock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 20},
        {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
        {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, 32},
        {"Page Up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 33},
        {"Page Down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 34},
        {"End", SDL_SCANCODE_END, SDLK_END, 35},
        {"Home", SDL_SCANCODE_HOME, SDLK_HOME, 36},
        {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, 37},
        {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, 40},
        {"Print Screen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 44},
        {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, 45},
        {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, 46},
        {"left Windows", SDL_SCANCODE_LGUI, SDLK_LGUI, 91},
        {"right Windows", SDL_SCANCODE_RGUI, SDLK_RGUI, 92},
        {"Menu", SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 93},
        // X gives the keypad operators as their characters; they stay keypad keys.
        {"keypad *", SDL_SCANCODE_KP_MULTIPLY, '*', 106},
        {"keypad +", SDL_SCANCODE_KP_PLUS, '+', 107},
        {"keypad -", SDL_SCANCODE_KP_MINUS, '-', 109},
        {"keypad /", SDL_SCANCODE_KP_DIVIDE, '/', 111},
        {"F1", SDL_SCANCODE_F1, SDLK_F1, 112},
        {"F12", SDL_SCANCODE_F12, SDLK_F12, 123},
        {"F13", SDL_SCANCODE_F13, SDLK_F13, 124},
        {"F24", SDL_SCANCODE_F24, SDLK_F24, 135},
        {"Num Lock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, 144},
        {"Scroll Lock", SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, 145},
        {"Mute", SDL_SCANCODE_MUTE, SDLK_AUDIOMUTE, 173},
        {"Play", SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY, 179},
    };
    expectCodes(std::begin(cases), std::end(cases), true);
}

TEST(VirtualKeys, KeypadDigitsFollowNumLock) {
    // With Num Lock on, a digit gives 96 plus its value, so 5 gives 101. SDL places the scancode
    // of keypad 0 after that of keypad 9, so 0 needs a row of its own.
    const KeyCase on[] = {
        {"keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, 96},
        {"keypad 1", SDL_SCANCODE_KP_1, SDLK_KP_1, 97},
        {"keypad 5", SDL_SCANCODE_KP_5, SDLK_KP_5, 101},
        {"keypad 9", SDL_SCANCODE_KP_9, SDLK_KP_9, 105},
        {"keypad .", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 110},
    };
    expectCodes(std::begin(on), std::end(on), true);
    // With Num Lock off, the same scancodes and keycodes give the codes of the navigation keys:
    // keypad 1 gives 35, as End does in the table above. The 5 has no such twin and gives 12.
    const KeyCase off[] = {
        {"keypad 0 as Insert", SDL_SCANCODE_KP_0, SDLK_KP_0, 45},
        {"keypad 1 as End", SDL_SCANCODE_KP_1, SDLK_KP_1, 35},
        {"keypad 5 as Clear", SDL_SCANCODE_KP_5, SDLK_KP_5, 12},
        {"keypad 8 as Up", SDL_SCANCODE_KP_8, SDLK_KP_8, 38},
        {"keypad 9 as Page Up", SDL_SCANCODE_KP_9, SDLK_KP_9, 33},
        {"keypad . as Delete", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 46},
    };
    expectCodes(std::begin(off), std::end(off), false);
}

TEST(VirtualKeys, CharacterKeysGoByTheLayout) {
    // The same place can give different codes: the key left of 1 is 192 in the US rows but '0' in
    // the Hungarian ones, where 192 has moved to the 0 key. In the same way z at the place of Y
    // still gives 'Z', and - at the place of / gives 189, not 191. Only where the character is in
    // no table does the place decide, so a Cyrillic letter on the A key gives 'A'.
    const KeyCase cases[] = {
        // US layout.
        {"a", SDL_SCANCODE_A, 'a', 'A'},
        {"z", SDL_SCANCODE_Z, 'z', 'Z'},
        {"0", SDL_SCANCODE_0, '0', '0'},
        {"7", SDL_SCANCODE_7, '7', '7'},
        {";", SDL_SCANCODE_SEMICOLON, ';', 186},
        {"=", SDL_SCANCODE_EQUALS, '=', 187},
        {",", SDL_SCANCODE_COMMA, ',', 188},
        {"-", SDL_SCANCODE_MINUS, '-', 189},
        {".", SDL_SCANCODE_PERIOD, '.', 190},
        {"/", SDL_SCANCODE_SLASH, '/', 191},
        {"`", SDL_SCANCODE_GRAVE, '`', 192},
        {"[", SDL_SCANCODE_LEFTBRACKET, '[', 219},
        {"\\", SDL_SCANCODE_BACKSLASH, '\\', 220},
        {"]", SDL_SCANCODE_RIGHTBRACKET, ']', 221},
        {"'", SDL_SCANCODE_APOSTROPHE, '\'', 222},
        // Hungarian layout: letters where the US keyboard has punctuation, Z and Y swapped, 0
        // left of 1.
        {"HU 0", SDL_SCANCODE_GRAVE, '0', '0'},
        {"HU \xC3\xB6", SDL_SCANCODE_0, 0xF6, 192},
        {"HU \xC3\xBC", SDL_SCANCODE_MINUS, 0xFC, 191},
        {"HU \xC3\xB3", SDL_SCANCODE_EQUALS, 0xF3, 187},
        {"HU \xC5\x91", SDL_SCANCODE_LEFTBRACKET, 0x151, 219},
        {"HU \xC3\xBA", SDL_SCANCODE_RIGHTBRACKET, 0xFA, 221},
        {"HU \xC3\xA9", SDL_SCANCODE_SEMICOLON, 0xE9, 186},
        {"HU \xC3\xA1", SDL_SCANCODE_APOSTROPHE, 0xE1, 222},
        {"HU \xC5\xB1", SDL_SCANCODE_BACKSLASH, 0x171, 220},
        {"HU \xC3\xAD", SDL_SCANCODE_NONUSBACKSLASH, 0xED, 226},
        {"HU z", SDL_SCANCODE_Y, 'z', 'Z'},
        {"HU -", SDL_SCANCODE_SLASH, '-', 189},
        // A character no table knows (German \xC3\x9F, Russian \xD1\x84): the code of the place.
        {"DE \xC3\x9F", SDL_SCANCODE_MINUS, 0xDF, 189},
        {"RU \xD1\x84", SDL_SCANCODE_A, 0x444, 'A'},
        {"ISO key <", SDL_SCANCODE_NONUSBACKSLASH, '<', 226},
    };
    expectCodes(std::begin(cases), std::end(cases), true);
}

TEST(VirtualKeys, KeysNoKeyboardGivesACodeForStayZero) {
    // Neither a place nor a character is known here, so nothing is left to derive a code from.
    EXPECT_EQ(virtualKeyOf(SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, true), 0);
    // A character alone is not enough either: this one is in no table, and the unknown scancode
    // offers no place to fall back on.
    EXPECT_EQ(virtualKeyOf(SDL_SCANCODE_UNKNOWN, 0x1F600, true), 0);
}

} // namespace
} // namespace plix
