/*
 * Keeps a cursor on a deal's list of positions: a press cuts the list after the cursor and
 * appends, while undo, redo and restart move only the cursor.
 */
#include "puzzle/press_history.h"

#include <utility>

namespace plix {

void PressHistory::startDeal(ButtonMask position) {
    positions_.clear();
    positions_.push_back(position);
    current_ = 0;
    presses_ = 0;
}

void PressHistory::pressed(ButtonMask position) {
    // With positions A, B, C and the cursor back on A, a press to D leaves A, D.
    positions_.resize(current_ + 1);
    positions_.push_back(position);
    ++current_;
    ++presses_;
}

bool PressHistory::resume(std::vector<ButtonMask> positions, std::size_t current, int presses) {
    // Each step took a press, so three positions need at least two presses; more are fine, since
    // dropped branches stay counted.
    if (positions.empty() || current >= positions.size() || presses < 0 ||
        static_cast<std::size_t>(presses) + 1 < positions.size()) {
        return false;
    }
    positions_ = std::move(positions);
    current_ = current;
    presses_ = presses;
    return true;
}

std::optional<ButtonMask> PressHistory::undo() {
    if (current_ == 0) {
        return std::nullopt;
    }
    return positions_[--current_];
}

std::optional<ButtonMask> PressHistory::redo() {
    if (current_ + 1 >= positions_.size()) {
        return std::nullopt;
    }
    return positions_[++current_];
}

std::optional<ButtonMask> PressHistory::restart() {
    if (current_ == 0) {
        return std::nullopt;
    }
    current_ = 0;
    return positions_.front();
}

void setButtonStates(Puzzle& puzzle, ButtonMask position) {
    for (int b = 0; b < ButtonCount; ++b) {
        puzzle.buttonState[b] = (position >> b & 1u) != 0 ? 1 : 0;
    }
}

} // namespace plix
