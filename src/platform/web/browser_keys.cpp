/*
 * Turns the two strings of a browser key event into one Windows virtual-key code by a chain of
 * lookups, each answering 0 for a key it does not know so that the next can try. Function keys,
 * the keypad and the fixed keys go by place; after them the character in key decides, and the
 * key's place on a US keyboard is the last resort. The tables are constant and nothing is
 * remembered between calls, so a result depends on the two arguments alone.
 */
#include "platform/web/browser_keys.h"

#include <array>
#include <optional>

namespace plix {
namespace {

// A name is a KeyboardEvent.code in FixedKeys and UsPunctuationKeys but a KeyboardEvent.key in
// KeypadNavigation, so each table must be searched with the matching string. No row may hold the
// code 0, which the lookups return for no match.
struct NamedKey {
    std::string_view name;
    int virtualKey;
};

// Keys that mean the same on every layout, by their place.
constexpr NamedKey FixedKeys[] = {
    {"Backspace", 8},
    {"Tab", 9},
    {"Enter", 13},
    {"NumpadEnter", 13},
    {"ShiftLeft", 16},
    {"ShiftRight", 16},
    {"ControlLeft", 17},
    {"ControlRight", 17},
    {"AltLeft", 18},
    {"AltRight", 18},
    {"Pause", 19},
    {"CapsLock", 20},
    {"Escape", 27},
    {"Space", 32},
    {"PageUp", 33},
    {"PageDown", 34},
    {"End", 35},
    {"Home", 36},
    {"ArrowLeft", 37},
    {"ArrowUp", 38},
    {"ArrowRight", 39},
    {"ArrowDown", 40},
    {"PrintScreen", 44},
    {"Insert", 45},
    {"Delete", 46},
    {"MetaLeft", 91},
    {"MetaRight", 92},
    {"OSLeft", 91},
    {"OSRight", 92},
    {"ContextMenu", 93},
    {"Sleep", 95},
    {"NumpadMultiply", 106},
    {"NumpadAdd", 107},
    {"NumpadSubtract", 109},
    {"NumpadDivide", 111},
    {"NumLock", 144},
    {"ScrollLock", 145},
    {"BrowserBack", 166},
    {"BrowserForward", 167},
    {"BrowserRefresh", 168},
    {"BrowserStop", 169},
    {"BrowserSearch", 170},
    {"BrowserFavorites", 171},
    {"BrowserHome", 172},
    {"AudioVolumeMute", 173},
    {"AudioVolumeDown", 174},
    {"AudioVolumeUp", 175},
    {"MediaTrackNext", 176},
    {"MediaTrackPrevious", 177},
    {"MediaStop", 178},
    {"MediaPlayPause", 179},
    {"LaunchMail", 180},
    {"MediaSelect", 181},
    {"LaunchApp1", 182},
    {"LaunchApp2", 183},
};

// The keypad's keys with Num Lock off give the codes of the keys printed on them; the browser
// says which by the key it reports.
constexpr NamedKey KeypadNavigation[] = {
    {"Insert", 45},    {"End", 35},    {"ArrowDown", 40},  {"PageDown", 34},
    {"ArrowLeft", 37}, {"Clear", 12},  {"ArrowRight", 39}, {"Home", 36},
    {"ArrowUp", 38},   {"PageUp", 33}, {"Delete", 46},
};

// Characters of different layouts may share a code, as ';' and é both give 186.
struct CharacterKey {
    char32_t character;
    int virtualKey;
};

// Punctuation and the Hungarian letters by the character the layout puts on the key, in both
// cases: the codes Windows gives on a US and on a Hungarian keyboard.
constexpr CharacterKey CharacterKeys[] = {
    {';', 186},  {'=', 187},   {',', 188},   {'-', 189},   {'.', 190},   {'/', 191},
    {'`', 192},  {'[', 219},   {'\\', 220},  {']', 221},   {'\'', 222},  {0xE9, 186},
    {0xC9, 186}, {0xF3, 187},  {0xD3, 187},  {0xFC, 191},  {0xDC, 191},  {0xF6, 192},
    {0xD6, 192}, {0x151, 219}, {0x150, 219}, {0x171, 220}, {0x170, 220}, {0xFA, 221},
    {0xDA, 221}, {0xE1, 222},  {0xC1, 222},  {0xED, 226},  {0xCD, 226},
};

// Where a layout puts a character the table does not know, by the key's place on a US keyboard.
constexpr NamedKey UsPunctuationKeys[] = {
    {"Semicolon", 186},     {"Equal", 187},    {"Comma", 188},        {"Minus", 189},
    {"Period", 190},        {"Slash", 191},    {"Backquote", 192},    {"BracketLeft", 219},
    {"Backslash", 220},     {"IntlHash", 220}, {"BracketRight", 221}, {"Quote", 222},
    {"IntlBackslash", 226},
};

// Compares whole names, case included, and takes the first match.
template <std::size_t N> int byName(const NamedKey (&table)[N], std::string_view name) {
    for (const NamedKey& entry : table) {
        if (entry.name == name) {
            return entry.virtualKey;
        }
    }
    return 0;
}

// The one character a key's UTF-8 text holds, or nothing when it holds none or more.
std::optional<char32_t> singleCharacter(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte tells how long the UTF-8 sequence is; a continuation byte (0x80 to 0xBF)
    // cannot start one and gives 0.
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
    // This also turns away key names: "Enter" starts with a one-byte character but is five bytes
    // long.
    if (length == 0 || text.size() != length) {
        return std::nullopt;
    }
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. So ö, the bytes C3 B6, starts as 3 and becomes 3 << 6 | 0x36 = 0xF6.
    char32_t character = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        character = character << 6 | (next & 0x3F);
    }
    return character;
}

// Letters of both cases give the code of the capital, and digits their own ASCII code. A character
// found nowhere, such as '!', gives 0, which leaves the key to byUsPlace.
int byCharacter(std::string_view key) {
    const auto character = singleCharacter(key);
    if (!character) {
        return 0;
    }
    if (*character >= 'a' && *character <= 'z') {
        return static_cast<int>('A' + (*character - 'a'));
    }
    if ((*character >= 'A' && *character <= 'Z') || (*character >= '0' && *character <= '9')) {
        return static_cast<int>(*character);
    }
    for (const CharacterKey& entry : CharacterKeys) {
        if (entry.character == *character) {
            return entry.virtualKey;
        }
    }
    return 0;
}

// "KeyQ" gives 'Q' (81) and "Digit7" gives '7' (55). The length is tested first, so the indexing
// stays inside the string.
int byUsPlace(std::string_view code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return code[3];
    }
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
        return code[5];
    }
    return byName(UsPunctuationKeys, code);
}

// F1 ... F24 give 112 ... 135.
int functionKey(std::string_view code) {
    // At most two digits get through, so number cannot overflow, and a bare "F" is refused before
    // the loop.
    if (code.size() < 2 || code.size() > 3 || code[0] != 'F') {
        return 0;
    }
    int number = 0;
    for (char digit : code.substr(1)) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        number = number * 10 + (digit - '0');
    }
    // F5 gives 116; F0 and F25 give 0.
    return number >= 1 && number <= 24 ? 111 + number : 0;
}

// Only the decimal key and the ten digit keys are settled here. Others, such as "NumpadAdd", give
// 0 and are found in FixedKeys.
int keypadKey(std::string_view code, std::string_view key) {
    if (code == "NumpadDecimal") {
        return key == "Delete" ? 46 : 110;
    }
    if (code.size() != 7 || !code.starts_with("Numpad") || code[6] < '0' || code[6] > '9') {
        return 0;
    }
    // A digit in key means that Num Lock is in effect: "Numpad4" gives 100 with "4" but 37 with
    // "ArrowLeft".
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        return 96 + (code[6] - '0');
    }
    return byName(KeypadNavigation, key);
}

} // namespace

// The places must be tried before the character: byCharacter would give 52 for the keypad's "4"
// instead of 100, and 191 for its "/" instead of 111.
int virtualKeyOfBrowserKey(std::string_view code, std::string_view key) {
    if (const int function = functionKey(code)) {
        return function;
    }
    if (const int keypad = keypadKey(code, key)) {
        return keypad;
    }
    if (const int fixed = byName(FixedKeys, code)) {
        return fixed;
    }
    if (const int character = byCharacter(key)) {
        return character;
    }
    // Reached by Shift+1 on a US layout, for instance: '!' is in no table, so "Digit1" gives 49.
    return byUsPlace(code);
}

} // namespace plix
