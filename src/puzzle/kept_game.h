#pragma once

#include "puzzle/puzzle.h"
#include "puzzle/solver.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plix {

// A game in progress as it outlives the program: the game, the deal it came from, the positions
// it has passed through (for undo and redo) with the current one among them, the presses made and
// the time played.
struct KeptGame {
    Game game = Game::Beta;
    std::optional<Deal> deal; // none when the puzzle had none
    std::vector<ButtonMask> positions;
    std::size_t current = 0;
    int presses = 0;
    long long elapsedMilliseconds = 0;
    bool restarted = false; // the deal was restarted from its start, so its win is not ranked
    // The day of a day's deal (days since 1970-01-01), which a win is shared and counted under
    // even when it comes days later.
    std::optional<std::int64_t> dealDay;
};

// The file's text: a first line naming it, then one `key=value` line for each part.
std::string keptGameText(const KeptGame& game);

// Reads the text back; on a text that is not a kept game, or one that no play could have left
// (a position beyond the buttons, fewer presses than steps), returns nothing with the reason.
std::optional<KeptGame> readKeptGame(std::string_view text, std::string& reason);

} // namespace plix
