/*
 * Turns an SDL key into a Windows virtual-key code by asking several sources in a fixed order:
 * function keys, keypad, keys with a fixed meaning, the character the layout gives, and last the
 * key's place on a US keyboard. The first source that knows the key decides. The lookup helpers
 * return 0 for "not known here", which lets the search go on to the next source, so no table may
 * hold 0 as a code.
 */
#include "platform/sdl/virtual_keys.h"

#include <iterator>

namespace plix {
namespace {

// Matches a key by where it sits, whatever the layout prints on it.
struct ScancodeKey {
    SDL_Scancode scancode;
    int virtualKey;
};

// Matches a key by the character it gives without modifiers, which SDL's keycode holds as a
// Unicode value.
struct CharacterKey {
    SDL_Keycode keycode;
    int virtualKey;
};

// Keys that mean the same on every layout.
constexpr ScancodeKey FixedKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8},      {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_RETURN, 13},        {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_LSHIFT, 16},        {SDL_SCANCODE_RSHIFT, 16},
    {SDL_SCANCODE_LCTRL, 17},         {SDL_SCANCODE_RCTRL, 17},
    {SDL_SCANCODE_LALT, 18},          {SDL_SCANCODE_RALT, 18},
    {SDL_SCANCODE_PAUSE, 19},         {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, 27},        {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},        {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},           {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},          {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},         {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_PRINTSCREEN, 44},   {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},        {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},          {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_MENU, 93},          {SDL_SCANCODE_SLEEP, 95},
    {SDL_SCANCODE_KP_MULTIPLY, 106},  {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},     {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144}, {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_AC_BACK, 166},      {SDL_SCANCODE_AC_FORWARD, 167},
    {SDL_SCANCODE_AC_REFRESH, 168},   {SDL_SCANCODE_AC_STOP, 169},
    {SDL_SCANCODE_AC_SEARCH, 170},    {SDL_SCANCODE_AC_BOOKMARKS, 171},
    {SDL_SCANCODE_AC_HOME, 172},      {SDL_SCANCODE_MUTE, 173},
    {SDL_SCANCODE_VOLUMEDOWN, 174},   {SDL_SCANCODE_VOLUMEUP, 175},
    {SDL_SCANCODE_AUDIONEXT, 176},    {SDL_SCANCODE_AUDIOPREV, 177},
    {SDL_SCANCODE_AUDIOSTOP, 178},    {SDL_SCANCODE_AUDIOPLAY, 179},
    {SDL_SCANCODE_MAIL, 180},         {SDL_SCANCODE_MEDIASELECT, 181},
    {SDL_SCANCODE_COMPUTER, 182},     {SDL_SCANCODE_CALCULATOR, 183},
};

// The keypad's digits and point with Num Lock on, and the keys printed on them for Num Lock off.
struct KeypadKey {
    SDL_Scancode scancode;
    int withNumLock;
    int withoutNumLock;
};

// The codes without Num Lock agree with those FixedKeys gives the separate navigation keys: keypad
// 7 gives 36 as Home does, and the point gives 46 as Delete does.
constexpr KeypadKey KeypadKeys[] = {
    {SDL_SCANCODE_KP_0, 96, 45},  {SDL_SCANCODE_KP_1, 97, 35},       {SDL_SCANCODE_KP_2, 98, 40},
    {SDL_SCANCODE_KP_3, 99, 34},  {SDL_SCANCODE_KP_4, 100, 37},      {SDL_SCANCODE_KP_5, 101, 12},
    {SDL_SCANCODE_KP_6, 102, 39}, {SDL_SCANCODE_KP_7, 103, 36},      {SDL_SCANCODE_KP_8, 104, 38},
    {SDL_SCANCODE_KP_9, 105, 33}, {SDL_SCANCODE_KP_PERIOD, 110, 46},
};

// Punctuation and the Hungarian letters by the character the layout puts on the key: the codes
// Windows gives on a US and on a Hungarian keyboard.
constexpr CharacterKey CharacterKeys[] = {
    {';', 186},   {'=', 187}, {',', 188},  {'-', 189}, {'.', 190},  {'/', 191},
    {'`', 192},   {'[', 219}, {'\\', 220}, {']', 221}, {'\'', 222}, {0xE9, 186}, // é
    {0xF3, 187},                                                                 // ó
    {0xFC, 191},                                                                 // ü
    {0xF6, 192},                                                                 // ö
    {0x151, 219},                                                                // ő
    {0x171, 220},                                                                // ű
    {0xFA, 221},                                                                 // ú
    {0xE1, 222},                                                                 // á
    {0xED, 226},                                                                 // í
};

// Where a layout puts a character this table does not know, the key gives the code of its place
// on a US keyboard.
constexpr ScancodeKey UsPunctuationKeys[] = {
    {SDL_SCANCODE_SEMICOLON, 186},      {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},          {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},         {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},          {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},      {SDL_SCANCODE_NONUSHASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},   {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// Searches from begin up to but not including end; the first match wins, and 0 means the table has
// no such key.
int byScancode(const ScancodeKey* begin, const ScancodeKey* end, SDL_Scancode scancode) {
    for (const auto* entry = begin; entry != end; ++entry) {
        if (entry->scancode == scancode) {
            return entry->virtualKey;
        }
    }
    return 0;
}

int byCharacter(SDL_Keycode keycode) {
    // SDL's letter keycodes are the lower-case ASCII characters, while virtual-key codes use the
    // upper-case ones: 'q' is 16 past 'a', so it gives 'A' + 16 = 81.
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        return 'A' + (keycode - SDLK_a);
    }
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return '0' + (keycode - SDLK_0);
    }
    for (const auto& entry : CharacterKeys) {
        if (entry.keycode == keycode) {
            return entry.virtualKey;
        }
    }
    return 0;
}

// Reads the key as if the keyboard were a US one, so it gives an answer even when the layout's
// character is in no table.
int byUsPlace(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return 'A' + (scancode - SDL_SCANCODE_A);
    }
    // Scancodes run from 1 to 9 with 0 after the 9, unlike the characters, so 0 cannot be part of
    // this range and is tested on its own below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return '1' + (scancode - SDL_SCANCODE_1);
    }
    if (scancode == SDL_SCANCODE_0) {
        return '0';
    }
    return byScancode(std::begin(UsPunctuationKeys), std::end(UsPunctuationKeys), scancode);
}

} // namespace

int virtualKeyOf(SDL_Scancode scancode, SDL_Keycode keycode, bool numLock) {
    // The function keys take two ranges because their scancodes do not run on from F12 to F13,
    // though the codes do: F12 gives 112 + 11 = 123 and F13 gives 124.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return 112 + (scancode - SDL_SCANCODE_F1);
    }
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) {
        return 124 + (scancode - SDL_SCANCODE_F13);
    }
    // Only these keys depend on Num Lock; the keypad's Enter and operators have one code each and
    // are found in FixedKeys.
    for (const auto& entry : KeypadKeys) {
        if (entry.scancode == scancode) {
            return numLock ? entry.withNumLock : entry.withoutNumLock;
        }
    }
    if (const int fixed = byScancode(std::begin(FixedKeys), std::end(FixedKeys), scancode)) {
        return fixed;
    }
    // The character must be asked before the place. Where the layout puts ö on the key that is 0
    // on a US keyboard, this gives 192; asking the place first would give 48.
    if (const int character = byCharacter(keycode)) {
        return character;
    }
    // Reached, for example, on a Cyrillic layout: its letters are in no table, so the key at the
    // US A gives 65. A key unknown here too gives 0.
    return byUsPlace(scancode);
}

} // namespace plix
