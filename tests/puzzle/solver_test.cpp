/*
 * Checks the solver against a plain breadth-first search that is slow but easy to follow.
 * Positions are bit masks, while the puzzle supplies the links and the game's rules, so one dealt
 * puzzle can serve for many positions. The first test shows that pressedMask() agrees with a real
 * press, and the plain search and the replays in the later tests rest on that. Random positions
 * come from fixed seeds, so a failure can be repeated.
 */
#include "puzzle/solver.h"

#include <bit>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace plix {
namespace {

constexpr std::int64_t SomeSecond = 1'700'000'000;
// The low 24 bits set, 0xFFFFFF.
constexpr ButtonMask AllIn = (ButtonMask{1} << ButtonCount) - 1;

Puzzle dealt(Game game, std::int64_t second = SomeSecond) {
    Puzzle puzzle;
    puzzle.currentGame = game;
    newGame(puzzle, second);
    return puzzle;
}

// Puts the puzzle in the given position.
void setPosition(Puzzle& puzzle, ButtonMask position) {
    for (int button = 0; button < ButtonCount; ++button) {
        puzzle.buttonState[button] = (position >> button) & 1;
    }
}

ButtonMask randomPosition(std::mt19937& random) {
    // The generator gives 32 bits; those above the 24 buttons must be cleared, as the mask also
    // indexes the plain search's table.
    return static_cast<ButtonMask>(random()) & AllIn;
}

// A position a player reaches from the deal by a few presses.
ButtonMask midGame(const Puzzle& puzzle, std::mt19937& random, int presses) {
    ButtonMask position = buttonMaskOf(puzzle);
    // Stops when every button is in, since the inner loop would then never find one that is out.
    for (int press = 0; press < presses && position != AllIn; ++press) {
        int button = 0;
        do {
            button = static_cast<int>(random() % ButtonCount);
        } while ((position >> button) & 1);
        position = pressedMask(puzzle, position, button);
    }
    return position;
}

// Fewest presses by a plain breadth-first search forward from the position; -1 when it runs out.
int plainSearchPresses(const Puzzle& puzzle, ButtonMask start) {
    // The search tests only positions reached by a press, so a start that is already solved has to
    // be answered here.
    if (std::popcount(start) == 1) {
        return 0;
    }
    // One flag for each of the 2^24 masks, so no position is expanded twice and the search must
    // end.
    std::vector<bool> seen(std::size_t{1} << ButtonCount);
    std::vector<ButtonMask> layer{start};
    seen[start] = true;
    for (int presses = 1; !layer.empty(); ++presses) {
        std::vector<ButtonMask> next;
        for (ButtonMask position : layer) {
            for (int button = 0; button < ButtonCount; ++button) {
                if ((position >> button) & 1) {
                    continue;
                }
                const ButtonMask reached = pressedMask(puzzle, position, button);
                // Layers are searched in order of presses, so the first solved position met is
                // reached by the fewest.
                if (std::popcount(reached) == 1) {
                    return presses;
                }
                if (!seen[reached]) {
                    seen[reached] = true;
                    next.push_back(reached);
                }
            }
        }
        layer.swap(next);
    }
    return -1;
}

// A first press must be a button that is out and that leaves one press fewer to go.
void expectFirstPressLeadsOn(const Puzzle& puzzle, ButtonMask position, Solution solution) {
    // Covers both 0 for solved and -1 for unsolvable: neither has a press to make.
    if (solution.presses <= 0) {
        EXPECT_EQ(solution.firstPress, -1);
        return;
    }
    // Must hold before the shift below, which is undefined for a negative count.
    ASSERT_TRUE(isButton(solution.firstPress));
    EXPECT_EQ((position >> solution.firstPress) & 1, 0u);
    // Solving again from the position after the press shows that it starts a shortest solution,
    // without demanding one particular button where several would do.
    EXPECT_EQ(solve(puzzle, pressedMask(puzzle, position, solution.firstPress)).presses,
              solution.presses - 1);
}

void expectShortest(Solver& solver, const Puzzle& puzzle, ButtonMask position) {
    SCOPED_TRACE(::testing::Message()
                 << "game " << index(puzzle.currentGame) << " position " << std::hex << position);
    // The caller's solver is used here, so its state carries over from one position to the next;
    // the check of the first press calls the free solve() instead.
    const Solution solution = solver.solve(puzzle, position);
    ASSERT_EQ(solution.presses, plainSearchPresses(puzzle, position));
    expectFirstPressLeadsOn(puzzle, position, solution);
}

TEST(Solver, PressedMaskDoesWhatPressingTheButtonDoes) {
    std::mt19937 random(7);
    for (const Game game : Games) {
        for (int deal = 0; deal < 8; ++deal) {
            const Puzzle puzzle = dealt(game, SomeSecond + deal * 86'400);
            // The initialisers run from left to right, so the random draws keep a fixed order.
            const ButtonMask positions[] = {buttonMaskOf(puzzle), randomPosition(random),
                                            randomPosition(random), midGame(puzzle, random, 3)};
            for (ButtonMask position : positions) {
                // Buttons that are already in are tried too: pressButton() refuses them, so
                // pressedMask() must return the position unchanged.
                for (int button = 0; button < ButtonCount; ++button) {
                    Puzzle pressed = puzzle;
                    setPosition(pressed, position);
                    pressButton(pressed, button);
                    EXPECT_EQ(buttonMaskOf(pressed), pressedMask(puzzle, position, button))
                        << "game " << index(game) << " position " << std::hex << position
                        << " button " << std::dec << button;
                }
            }
        }
    }
}

// One solver answers every position in turn, so what one search leaves behind must not mislead
// the next.
TEST(Solver, MatchesAPlainSearchOnDealsAndOtherPositions) {
    std::mt19937 random(11);
    Solver solver;
    for (const Game game : Games) {
        for (int deal = 0; deal < 2; ++deal) {
            const Puzzle puzzle = dealt(game, SomeSecond + deal * 3'601);
            expectShortest(solver, puzzle, buttonMaskOf(puzzle));
            expectShortest(solver, puzzle, midGame(puzzle, random, 4));
            expectShortest(solver, puzzle, randomPosition(random));
        }
    }
}

// Positions farthest from any solution, found by a search of the whole space; they need the
// deepest meeting of the two searches.
TEST(Solver, FindsTheLongestSolutions) {
    struct Case {
        Game game;
        ButtonMask position;
        int presses;
    };
    // Nearly all buttons are in: Alfa's 0x7ffbff leaves out only 10 and 23, and Omega's 0x0fffff
    // only the last face, 20 to 23. The counts belong to these link tables and rules, and a change
    // to either means finding them anew.
    const Case cases[] = {
        {Game::Alfa, 0x7ffbff, 13},
        {Game::Beta, 0x6fdffb, 9},
        {Game::Gamma, 0x7fffe7, 9},
        {Game::Omega, 0x0fffff, 8},
    };
    for (const Case& c : cases) {
        const Puzzle puzzle = dealt(c.game);
        const Solution solution = solve(puzzle, c.position);
        EXPECT_EQ(solution.presses, c.presses) << "game " << index(c.game);
        expectFirstPressLeadsOn(puzzle, c.position, solution);
    }
}

TEST(Solver, FollowingTheFirstPressSolvesADealInExactlyThePresses) {
    for (const Game game : Games) {
        Puzzle puzzle = dealt(game);
        const ButtonMask start = buttonMaskOf(puzzle);
        const int presses = solve(puzzle, start).presses;
        ASSERT_GT(presses, 0);
        int made = 0;
        // Ends when the solver has no press left to give. If the presses did not lead to a win,
        // the bound stops the loop at one too many, and the count below fails instead of the test
        // hanging.
        for (Solution step = solve(puzzle, start); step.firstPress >= 0 && made <= presses;
             step = solve(puzzle, buttonMaskOf(puzzle))) {
            ASSERT_TRUE(pressButton(puzzle, step.firstPress));
            ++made;
        }
        EXPECT_EQ(made, presses) << "game " << index(game);
        EXPECT_TRUE(isSolved(puzzle)) << "game " << index(game);

        // The puzzle has been played to its end by now, but the position is passed as a mask, so
        // the sequence still starts from the deal.
        const std::vector<int> sequence = shortestPresses(puzzle, start);
        ASSERT_EQ(static_cast<int>(sequence.size()), presses);
        ButtonMask position = start;
        for (int button : sequence) {
            position = pressedMask(puzzle, position, button);
        }
        EXPECT_EQ(std::popcount(position), 1);
    }
}

TEST(Solver, SolvedAndUnsolvablePositions) {
    // Every press of this layout pushes its button in and takes it straight out again.
    Puzzle nothingStaysIn = dealt(Game::Alfa);
    for (int button = 0; button < ButtonCount; ++button) {
        // L0 names the button itself, so the press raises what it has just pushed in. From an
        // empty layout each press leads back to 0, and the search runs out.
        nothingStaysIn.buttonLink[button].l = {static_cast<std::uint8_t>(button), 0, 1, 2, 3};
    }
    struct Case {
        const char* what;
        Puzzle puzzle;
        ButtonMask position;
        int presses;
    };
    const Case cases[] = {
        {"one button in", dealt(Game::Omega), 0x000400, 0},
        {"every button in: nothing to press", dealt(Game::Alfa), AllIn, -1},
        {"every button in, with sign links", dealt(Game::Omega), AllIn, -1},
        {"every button out", dealt(Game::Alfa), 0, 1},
        {"no press can leave a button in", nothingStaysIn, 0, -1},
    };
    for (const Case& c : cases) {
        const Solution solution = solve(c.puzzle, c.position);
        EXPECT_EQ(solution.presses, c.presses) << c.what;
        // The plain search is held to the same number, which checks the expected values as well as
        // the solver.
        EXPECT_EQ(plainSearchPresses(c.puzzle, c.position), c.presses) << c.what;
        if (c.presses <= 0) {
            EXPECT_EQ(solution.firstPress, -1) << c.what;
            // An empty sequence does not tell solved from unsolvable; only the 0 or -1 in presses
            // does.
            EXPECT_TRUE(shortestPresses(c.puzzle, c.position).empty()) << c.what;
        }
    }
}

} // namespace
} // namespace plix
