/*
 * Turns puzzle states into drawn heights for two animations, reading the states without changing
 * them. Each animation has a frame function that moves heights by its parameter and a settle
 * function that writes exactly 0.0 or 1.0; the exact comparisons in transitionHeights and
 * countDrawnIn rely on those values.
 */
#include "render/button_heights.h"

namespace plix {
namespace {

// Height of a sign link during a press: it heads toward the state it is about to switch to.
float switchingHeight(std::uint8_t state, float t) {
    // At t = 0.25 an out button is drawn at 0.75 and an in button at 0.25.
    return state == 0 ? 1.0f - t : t;
}

} // namespace

void pressFrameHeights(ButtonHeights& heights, const Puzzle& puzzle, int button, float t) {
    if (!isButton(button)) {
        return;
    }
    const auto& links = puzzle.buttonLink[button].l;
    heights[button] = 1.0f - t;
    for (int slot = 0; slot < NeighbourLinks; ++slot) {
        if (puzzle.buttonState[links[slot]] == 1) {
            heights[links[slot]] = t;
        }
    }
    // Runs after the neighbour loop, so a button linked in both ranges ends with its sign-link
    // height.
    for (int slot = NeighbourLinks; slot < linksUsed(puzzle.currentGame); ++slot) {
        heights[links[slot]] = switchingHeight(puzzle.buttonState[links[slot]], t);
    }
}

void settlePressHeights(ButtonHeights& heights, const Puzzle& puzzle, int button) {
    if (!isButton(button)) {
        return;
    }
    heights[button] = puzzle.buttonState[button] == 1 ? 1.0f : 0.0f;
    const auto& links = puzzle.buttonLink[button].l;
    for (int slot = 0; slot < linksUsed(puzzle.currentGame); ++slot) {
        heights[links[slot]] = puzzle.buttonState[links[slot]] == 1 ? 1.0f : 0.0f;
    }
}

void transitionHeights(ButtonHeights& heights, const Puzzle& puzzle, float b) {
    for (int button = 0; button < ButtonCount; ++button) {
        float& height = heights[button];
        // An in button at height 0.3 drops to 0 at b = 0, then rises; one at 1.0 stays still.
        if (puzzle.buttonState[button] == 1 && height != 1.0f) {
            height = b;
        } else if (puzzle.buttonState[button] == 0 && height != 0.0f) {
            height = 1.0f - b;
        }
    }
}

void settleHeights(ButtonHeights& heights, const Puzzle& puzzle) {
    for (int button = 0; button < ButtonCount; ++button) {
        heights[button] = puzzle.buttonState[button] == 1 ? 1.0f : 0.0f;
    }
}

int countDrawnIn(const ButtonHeights& heights) {
    int count = 0;
    for (const float height : heights) {
        if (height == 1.0f) {
            ++count;
        }
    }
    return count;
}

} // namespace plix
