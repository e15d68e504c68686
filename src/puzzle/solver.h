#pragma once

#include "puzzle/puzzle.h"

#include <cstdint>
#include <vector>

namespace plix {

// A position of the buttons: bit b set when button b is pushed in.
using ButtonMask = std::uint32_t;

ButtonMask buttonMaskOf(const Puzzle& puzzle);

// The position after pressing `button` under the puzzle's links and game. Like pressButton, a press
// of a button that is already in (or of no button) changes nothing.
ButtonMask pressedMask(const Puzzle& puzzle, ButtonMask position, int button);

struct Solution {
    int presses = -1;    // fewest presses that leave exactly one button in; -1: no solution
    int firstPress = -1; // a button whose press starts such a shortest solution; -1 when none or
                         // already solved
};

// Exact shortest solution from `position` under `puzzle`'s links, signs and current game. A
// position with every button in has no solution: nothing can be pressed. Bits above the 24 buttons
// are ignored.
Solution solve(const Puzzle& puzzle, ButtonMask position);

// The same search, keeping its memory from one solve to the next: a caller that asks often (a hint
// at every press) keeps one, so later searches touch no fresh memory.
class Solver {
public:
    Solution solve(const Puzzle& puzzle, ButtonMask position);

    // The positions reached so far, and the frontiers of both searches.
    struct Buffers {
        std::vector<ButtonMask> seen;
        std::vector<ButtonMask> forward;
        std::vector<ButtonMask> backward;
        std::vector<ButtonMask> next;
    };

private:
    Buffers buffers_;
};

// A whole shortest sequence of presses (empty when solved or unsolvable), for tests and tools.
std::vector<int> shortestPresses(const Puzzle& puzzle, ButtonMask position);

} // namespace plix
