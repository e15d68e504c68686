#pragma once

#include "puzzle/solver.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace plix {

// The positions one deal has passed through, for undo, redo and restart, and the count of presses
// made in it. Undoing walks back through the positions without taking presses off the count: a
// press undone was still made.
class PressHistory {
public:
    // A new deal at `position`: nothing to undo or redo, no presses.
    void startDeal(ButtonMask position);
    // A press led from the current position to `position`; the positions that redo would have
    // brought back are dropped.
    void pressed(ButtonMask position);
    // The position to go back to, now current; nothing at the deal's start.
    std::optional<ButtonMask> undo();
    // The position an undo left, now current again; nothing when no undo is waiting.
    std::optional<ButtonMask> redo();
    // The deal's start, now current (redo walks forward again); nothing when already there.
    std::optional<ButtonMask> restart();

    // Takes up a deal's record as it was kept: the positions from the deal's start as far as redo
    // reaches, the current one among them, and the presses made. A record that play could not
    // have left changes nothing: returns false.
    bool resume(std::vector<ButtonMask> positions, std::size_t current, int presses);

    int presses() const { return presses_; }
    const std::vector<ButtonMask>& positions() const { return positions_; }
    std::size_t current() const { return current_; }
    ButtonMask dealStart() const { return positions_.empty() ? 0 : positions_.front(); }

private:
    std::vector<ButtonMask> positions_; // from the deal's start, as far as redo reaches
    std::size_t current_ = 0;
    int presses_ = 0;
};

// Sets the button states to `position`; the heights are left for an animation to move.
void setButtonStates(Puzzle& puzzle, ButtonMask position);

} // namespace plix
