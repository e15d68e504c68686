/*
 * Checks the heights at which buttons are drawn, from 0 for out to 1 for in, while the puzzle's
 * states change. A test first makes heights and states agree, then changes states and asks for
 * frames in between. The frames stop short of the end, and a settle call brings the heights
 * exactly to the states.
 */
#include "render/button_heights.h"

#include <gtest/gtest.h>
#include <vector>

namespace plix {
namespace {

constexpr std::int64_t SomeSecond = 1'700'000'000;

Puzzle dealt(Game game) {
    Puzzle puzzle;
    puzzle.currentGame = game;
    newGame(puzzle, SomeSecond);
    return puzzle;
}

// Puts exactly the given buttons in, drawn at rest.
void setIn(Puzzle& puzzle, ButtonHeights& heights, const std::vector<int>& in) {
    puzzle.buttonState.fill(0);
    for (int button : in) {
        puzzle.buttonState[button] = 1;
    }
    settleHeights(heights, puzzle);
}

// A press as the game screen runs it: marked in, its frames drawn, then its states and heights
// settled.
TEST(PressHeights, FramesMoveHeightsTowardTheNewStateAndTheEndDrawsTheStates) {
    Puzzle puzzle = dealt(Game::Omega);
    ButtonHeights heights{};
    setIn(puzzle, heights, {1, 19, 2}); // L0 in, L3 in, L4 (11) out, 2 unlinked and in
    // Only the pressed button is marked; its linked buttons keep their old states during the
    // frames, which tell from them which way each one moves.
    puzzle.buttonState[0] = 1;
    // t is the part of the press still to go: at 0.2 button 0 is drawn at 0.8 and button 1 at 0.2.
    for (const float t : {1.0f, 0.8f, 0.6f, 0.4f, 0.2f}) {
        SCOPED_TRACE(t);
        pressFrameHeights(heights, puzzle, 0, t);
        EXPECT_FLOAT_EQ(heights[0], 1.0f - t);
        EXPECT_FLOAT_EQ(heights[1], t);
        EXPECT_FLOAT_EQ(heights[19], t);
        EXPECT_FLOAT_EQ(heights[11], 1.0f - t);
        EXPECT_EQ(heights[13], 0.0f) << "an out neighbour stays out";
        EXPECT_EQ(heights[2], 1.0f) << "an unlinked button stays";
    }
    // The states must be settled first, because the heights are then taken from them.
    settlePress(puzzle, 0);
    settlePressHeights(heights, puzzle, 0);
    for (int b = 0; b < ButtonCount; ++b) {
        EXPECT_EQ(heights[b], puzzle.buttonState[b] == 1 ? 1.0f : 0.0f) << b;
    }
    EXPECT_EQ(countDrawnIn(heights), 3) << "0, 2 and 11";
}

TEST(SwitchTransition, MovesOnlyButtonsWhoseHeightDiffersFromTheirState) {
    Puzzle puzzle = dealt(Game::Beta);
    ButtonHeights heights{};
    setIn(puzzle, heights, {0, 1});
    // 0 stays in, 1 goes out, 2 comes in, 3 stays out.
    puzzle.buttonState[1] = 0;
    // The heights are left as they were, and this difference is what the transition animates.
    puzzle.buttonState[2] = 1;

    for (int k = 0; k < AnimationSteps; ++k) {
        // b runs from 0 to just below 1 and counts from the start of the transition, not from the
        // last frame.
        const float b = static_cast<float>(k) / AnimationSteps;
        transitionHeights(heights, puzzle, b);
        EXPECT_EQ(heights[0], 1.0f);
        EXPECT_FLOAT_EQ(heights[1], 1.0f - b);
        EXPECT_FLOAT_EQ(heights[2], b);
        EXPECT_EQ(heights[3], 0.0f);
    }
    settleHeights(heights, puzzle);
    EXPECT_EQ(heights[1], 0.0f);
    EXPECT_EQ(heights[2], 1.0f);
    EXPECT_EQ(countDrawnIn(heights), 2);
}

TEST(SwitchTransition, OpeningRaisesExactlyTheTwelveDealt) {
    const Puzzle puzzle = dealt(Game::Beta);
    ButtonHeights heights{};
    for (int k = 0; k < AnimationSteps; ++k) {
        transitionHeights(heights, puzzle, static_cast<float>(k) / AnimationSteps);
        // A button on its way in is not counted, however close it is; only settling brings the
        // count to twelve, two for each face.
        EXPECT_EQ(countDrawnIn(heights), 0);
    }
    settleHeights(heights, puzzle);
    EXPECT_EQ(countDrawnIn(heights), 12);
}

} // namespace
} // namespace plix
