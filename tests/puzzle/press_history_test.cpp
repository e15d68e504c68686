/*
 * Walks one history through presses, undo, redo and restart, then checks the bit order of button
 * masks. The calls build on one another, so each expected value depends on the position the calls
 * before it left.
 */
#include "puzzle/press_history.h"

#include <gtest/gtest.h>

namespace plix {
namespace {

TEST(PressHistory, UndoRedoAndRestartWalkTheDealWithoutTakingPressesBack) {
    PressHistory history;
    history.startDeal(0xA);
    EXPECT_EQ(history.undo(), std::nullopt);
    EXPECT_EQ(history.restart(), std::nullopt);
    history.pressed(0xB);
    history.pressed(0xC);
    EXPECT_EQ(history.undo(), 0xBu);
    EXPECT_EQ(history.undo(), 0xAu);
    EXPECT_EQ(history.undo(), std::nullopt);
    EXPECT_EQ(history.redo(), 0xBu);
    // Restart steps back to the deal but keeps the later positions, so the two redos after it give
    // 0xB and 0xC again.
    EXPECT_EQ(history.restart(), 0xAu);
    EXPECT_EQ(history.redo(), 0xBu);
    EXPECT_EQ(history.redo(), 0xCu);
    EXPECT_EQ(history.redo(), std::nullopt);
    EXPECT_EQ(history.presses(), 2);

    // A press after an undo drops what redo would have brought back.
    EXPECT_EQ(history.undo(), 0xBu);
    history.pressed(0xD);
    EXPECT_EQ(history.redo(), std::nullopt);
    EXPECT_EQ(history.undo(), 0xBu);
    EXPECT_EQ(history.presses(), 3);

    // A new deal forgets the last one.
    history.startDeal(0xE);
    EXPECT_EQ(history.presses(), 0);
    EXPECT_EQ(history.undo(), std::nullopt);
    EXPECT_EQ(history.redo(), std::nullopt);
    EXPECT_EQ(history.dealStart(), 0xEu);
}

TEST(PressHistory, ButtonStatesFollowTheMask) {
    Puzzle puzzle;
    // Bit n stands for button n; 0 and 23 are the first and last of the 24.
    setButtonStates(puzzle, 1u << 0 | 1u << 23);
    EXPECT_EQ(puzzle.buttonState[0], 1);
    EXPECT_EQ(puzzle.buttonState[1], 0);
    EXPECT_EQ(puzzle.buttonState[23], 1);
    EXPECT_EQ(buttonMaskOf(puzzle), (1u << 0 | 1u << 23));
}

} // namespace
} // namespace plix
