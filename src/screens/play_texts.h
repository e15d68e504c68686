#pragma once

#include <array>
#include <string_view>

namespace plix {

// The texts of keyboard play, the hint and the press count, in Windows-1250 bytes, by language
// (Hungarian, English, German).
struct PlayTexts {
    // Shown over the cube when a hint finds that no presses solve the position any more.
    std::string_view noSolution;
    // The win panel's line: two %d, the presses the solve took, then the fewest that solve the
    // deal.
    std::string_view pressLine;
};

constexpr std::array<PlayTexts, 3> PlayTextsByLanguage = {{
    {"Innen nincs megold\xE1s \x96 vissza: Ctrl+Z", "L\xE9p\xE9sek: %d, legkevesebb: %d"},
    {"No solution from here \x96 undo: Ctrl+Z", "Presses: %d \x96 par, the fewest possible: %d"},
    // "zur\xFC" "ck": a hex escape would run on into the c.
    {"Von hier keine L\xF6sung \x96 zur\xFC"
     "ck: Strg+Z",
     "Gedr\xFC"
     "ckt: %d-mal, mindestens n\xF6tig: %d"},
}};

} // namespace plix
