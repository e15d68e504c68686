#pragma once

#include "puzzle/puzzle.h"

#include <cstdint>
#include <vector>

namespace plix {

// A position of the buttons: bit b set when button b is pushed in.
using ButtonMask = std::uint32_t;

ButtonMask buttonMaskOf(const Puzzle& puzzle);

// The position after pressing `button` (which must be out) under the puzzle's links and game.
ButtonMask pressedMask(const Puzzle& puzzle, ButtonMask position, int button);

struct Solution {
    int presses = -1;    // fewest presses that leave exactly one button in; -1: no solution
    int firstPress = -1; // a button whose press starts such a shortest solution; -1 when none or
                         // already solved
};

// Exact shortest solution from `position` under `puzzle`'s links, signs and current game. A
// position with every button in has no solution: nothing can be pressed.
Solution solve(const Puzzle& puzzle, ButtonMask position);

// A whole shortest sequence of presses (empty when solved or unsolvable), for tests and tools.
std::vector<int> shortestPresses(const Puzzle& puzzle, ButtonMask position);

} // namespace plix
