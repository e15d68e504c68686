#pragma once

#include "puzzle/game_traits.h"
#include "puzzle/solver.h"

#include <array>
#include <optional>
#include <string_view>

namespace plix {

// A position of a game, as a code a person can read aloud and type: the game's letter, the 24
// buttons in five characters and a check character, grouped as "B-7KQ2-MX". Its characters leave
// out 0, 1, I and L, which are read for one another; a check catches any one character typed
// wrong and any two characters swapped.
struct DealCode {
    Game game = Game::Alfa;
    ButtonMask position = 0;
};

// "B-7KQ2-MX": nine characters.
using DealCodeText = std::array<char, 10>;

DealCodeText dealCodeText(const DealCode& code);

// Why a text is not a code.
enum class DealCodeError {
    None,
    Shape,     // not a letter, five characters and a check, after dashes and spaces are left out
    Character, // a character no code has
    Game,      // no game has that letter
    Check,     // the check does not match: a character typed wrong or two swapped
    Solved,    // a position with one button in: nothing to play
};

struct DealCodeReading {
    std::optional<DealCode> code;
    DealCodeError error = DealCodeError::None;
};

// Reads a code as a player may type or paste it: in either case, with or without the dashes,
// with spaces around or inside it, and 0 for O. A line "PLIX <game> <code>" reads as its last
// word.
DealCodeReading readDealCode(std::string_view text);

} // namespace plix
