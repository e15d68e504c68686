/*
 * Checks the puzzle model: the link tables, the dealing of new games, the win and the rules of a
 * press. Tests get a puzzle from dealt(), which picks the game and lets newGame() fill in links,
 * signs and button states. Press tests then overwrite the states with setIn(), press a button and
 * read the result back with buttonsIn(). The deals are seeded by fixed seconds, so a run does not
 * depend on the clock.
 */
#include "puzzle/puzzle.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace plix {
namespace {

constexpr std::int64_t SomeSecond = 1'700'000'000;

Puzzle dealt(Game game, std::int64_t second = SomeSecond) {
    Puzzle puzzle;
    // The game is chosen before the deal because newGame() fills in the links and signs of the
    // current game.
    puzzle.currentGame = game;
    newGame(puzzle, second);
    return puzzle;
}

// Slots 0 to 2 hold the neighbour links L0 to L2, and slots 3 and 4 the sign links L3 and L4.
int link(const Puzzle& puzzle, int button, int slot) {
    return puzzle.buttonLink[button].l[slot];
}

// Puts exactly the given buttons in, at rest.
void setIn(Puzzle& puzzle, const std::vector<int>& in) {
    puzzle.buttonState.fill(0);
    for (int button : in) {
        puzzle.buttonState[button] = 1;
    }
}

// The result is in ascending order, so the expected lists it is compared with must be sorted too.
std::vector<int> buttonsIn(const Puzzle& puzzle) {
    std::vector<int> in;
    for (int button = 0; button < ButtonCount; ++button) {
        if (puzzle.buttonState[button] == 1) {
            in.push_back(button);
        }
    }
    return in;
}

bool sameModel(const Puzzle& a, const Puzzle& b) {
    const auto sameLinks = [](const ButtonLinks& x, const ButtonLinks& y) { return x.l == y.l; };
    return a.buttonState == b.buttonState &&
           std::equal(a.buttonLink.begin(), a.buttonLink.end(), b.buttonLink.begin(), sameLinks) &&
           a.signOfButton == b.signOfButton && a.currentGame == b.currentGame &&
           a.previousGame == b.previousGame;
}

TEST(LinkTable, NeighbourLinksFormTheCubesCycles) {
    const Puzzle puzzle = dealt(Game::Omega);
    for (int b = 0; b < ButtonCount; ++b) {
        SCOPED_TRACE(b);
        const int next = link(puzzle, b, 0);
        EXPECT_EQ(next / ButtonsPerFace, b / ButtonsPerFace) << "L0 stays on the face";
        // Three more steps after next make four, which must close the cycle: a face has four
        // buttons. The four-step check alone would also accept a button linked to itself; the next
        // test rules that out.
        EXPECT_EQ(link(puzzle, link(puzzle, link(puzzle, next, 0), 0), 0), b) << "L0 four times";
        EXPECT_EQ(link(puzzle, link(puzzle, b, 1), 1), b) << "L1 is its own inverse";
        EXPECT_EQ(link(puzzle, link(puzzle, link(puzzle, b, 2), 2), 2), b) << "L2 three times";
    }
}

TEST(LinkTable, EveryRecordNamesFiveDistinctOtherButtons) {
    const Puzzle puzzle = dealt(Game::Omega);
    for (int b = 0; b < ButtonCount; ++b) {
        // The set starts with the button itself, so five links reach a size of six only if none
        // repeats and none points back. Omega is dealt because it uses both sign slots.
        std::set<int> linked{b};
        for (int slot = 0; slot < LinkCount; ++slot) {
            linked.insert(link(puzzle, b, slot));
        }
        EXPECT_EQ(linked.size(), 6u) << "button " << b;
    }
}

TEST(LinkTable, SignSetAPairsEachSignAndL3IsThePartner) {
    for (const Game game : {Game::Alfa, Game::Beta}) {
        const Puzzle puzzle = dealt(game);
        std::vector<int> perSign(12, 0);
        for (int b = 0; b < ButtonCount; ++b) {
            const int partner = link(puzzle, b, 3);
            // The sign indexes perSign, so the test must stop here if it is out of range.
            ASSERT_LT(puzzle.signOfButton[b], 12);
            ++perSign[puzzle.signOfButton[b]];
            EXPECT_NE(partner, b);
            EXPECT_EQ(puzzle.signOfButton[partner], puzzle.signOfButton[b]) << "button " << b;
        }
        // Twelve signs with two buttons each account for all 24. As L3 names a different button
        // with the same sign, it can only be the other one of the pair.
        EXPECT_EQ(perSign, std::vector<int>(12, 2)) << "game " << index(game);
    }
}

TEST(LinkTable, SignSetBGroupsThreesAndL3L4AreTheOtherTwo) {
    Puzzle puzzle = dealt(Game::Omega);
    std::vector<int> perSign(8, 0);
    for (int b = 0; b < ButtonCount; ++b) {
        SCOPED_TRACE(b);
        ASSERT_LT(puzzle.signOfButton[b], 8);
        ++perSign[puzzle.signOfButton[b]];
        const std::set<int> group{b, link(puzzle, b, 3), link(puzzle, b, 4)};
        // Three distinct members that share a sign, with eight signs of three buttons each, mean
        // that L3 and L4 together name the whole rest of the group.
        EXPECT_EQ(group.size(), 3u);
        for (int member : group) {
            EXPECT_EQ(puzzle.signOfButton[member], puzzle.signOfButton[b]);
        }
    }
    EXPECT_EQ(perSign, std::vector<int>(8, 3));

    // Gamma shows the same signs and switches the same L3.
    const Puzzle gamma = dealt(Game::Gamma);
    EXPECT_EQ(gamma.signOfButton, puzzle.signOfButton);
    for (int b = 0; b < ButtonCount; ++b) {
        // Only L3 is compared, since Gamma does not use L4 and a new game leaves that slot as it
        // was.
        EXPECT_EQ(link(gamma, b, 3), link(puzzle, b, 3));
    }
}

TEST(NewGame, PushesTwoButtonsInOnEveryFace) {
    for (std::int64_t second = SomeSecond; second < SomeSecond + 50; ++second) {
        Puzzle puzzle = dealt(Game::Beta, second);
        for (int face = 0; face < FaceCount; ++face) {
            int in = 0;
            for (int position = 0; position < ButtonsPerFace; ++position) {
                in += puzzle.buttonState[face * ButtonsPerFace + position];
            }
            EXPECT_EQ(in, 2) << "second " << second << " face " << face;
        }
        // Two buttons in on each of six faces make twelve, and a win needs exactly one, so no deal
        // starts out solved.
        EXPECT_FALSE(isSolved(puzzle));
    }
}

TEST(Puzzle, ExactlyOneButtonInIsTheWin) {
    Puzzle puzzle;
    EXPECT_FALSE(isSolved(puzzle)) << "none in";
    puzzle.buttonState[7] = 1;
    EXPECT_TRUE(isSolved(puzzle));
    puzzle.buttonState[8] = 1;
    EXPECT_FALSE(isSolved(puzzle)) << "two in";
}

TEST(NewGame, AFirstDealDependsOnlyOnTheSecond) {
    EXPECT_EQ(dealt(Game::Beta, SomeSecond).buttonState, dealt(Game::Beta, SomeSecond).buttonState);
    // A set is used because single seconds may share a layout; the test asks only that ten seconds
    // do not all give the same one.
    std::set<std::array<std::uint8_t, ButtonCount>> layouts;
    for (std::int64_t second = SomeSecond; second < SomeSecond + 10; ++second) {
        layouts.insert(dealt(Game::Beta, second).buttonState);
    }
    EXPECT_GT(layouts.size(), 1u) << "different seconds deal different games";
}

// The deals of one puzzle at the given seconds, in turn.
std::vector<std::array<std::uint8_t, ButtonCount>>
dealsAt(const std::vector<std::int64_t>& seconds) {
    // One puzzle takes all the deals, so each newGame() finds the layout of the deal before it. A
    // fresh puzzle for each second would have no earlier deal to differ from.
    Puzzle puzzle;
    std::vector<std::array<std::uint8_t, ButtonCount>> layouts;
    for (const std::int64_t second : seconds) {
        newGame(puzzle, second);
        layouts.push_back(puzzle.buttonState);
    }
    return layouts;
}

TEST(NewGame, ANewDealIsNeverTheDealJustPlayedAndTheSameSecondsDealTheSameGames) {
    // Two seconds in a row whose seeds happen to deal the same layout.
    constexpr std::int64_t Twin = 1'700'002'860;
    // If the seeding changes and these two seconds no longer match, the test stops here, because
    // the run below would no longer cover a repeated seed. Another pair of twin seconds must then
    // be found.
    ASSERT_EQ(dealt(Game::Beta, Twin).buttonState, dealt(Game::Beta, Twin + 1).buttonState);
    // New games within one second, a clock set back, and many seconds in a row, the twins among
    // them.
    std::vector<std::int64_t> seconds = {SomeSecond, SomeSecond, SomeSecond, SomeSecond - 60};
    for (std::int64_t second = SomeSecond + 1; second <= Twin + 1; ++second) {
        seconds.push_back(second);
    }
    const auto layouts = dealsAt(seconds);
    // The first deal has nothing to avoid, so it equals that of a fresh puzzle. Later ones may
    // differ from what their second alone would give.
    EXPECT_EQ(layouts[0], dealt(Game::Beta, SomeSecond).buttonState);
    for (std::size_t i = 1; i < layouts.size(); ++i) {
        // Only deals next to each other are compared; a layout may come back later in the run.
        EXPECT_NE(layouts[i], layouts[i - 1]) << "deal " << i;
    }
    EXPECT_EQ(dealsAt(seconds), layouts) << "a scripted run deals the same games again";
}

TEST(NewGame, SlotsTheGameDoesNotUseKeepTheirValues) {
    // The same puzzle goes through all three games. Omega fills L4 first, so a later deal that
    // wrote to the slot would show up against the saved values.
    Puzzle puzzle = dealt(Game::Omega);
    std::array<int, ButtonCount> l4{};
    for (int b = 0; b < ButtonCount; ++b) {
        l4[b] = link(puzzle, b, 4);
    }
    for (const Game game : {Game::Gamma, Game::Beta}) {
        puzzle.currentGame = game;
        newGame(puzzle, SomeSecond);
        for (int b = 0; b < ButtonCount; ++b) {
            EXPECT_EQ(link(puzzle, b, 4), l4[b]) << "game " << index(game) << " button " << b;
        }
    }
    // L3 is used by Beta and so is rewritten: button 0 had 19 from set B under Omega and now has
    // 18 from set A.
    EXPECT_EQ(link(puzzle, 0, 3), 18) << "Beta switches button 0's set A partner";
}

struct PressCase {
    const char* name;
    Game game;
    int button;
    std::vector<int> inBefore;
    // In ascending order, as buttonsIn() returns them.
    std::vector<int> inAfter;
};

class PressRules : public testing::TestWithParam<PressCase> {};

TEST_P(PressRules, EndsInTheRuleSetsState) {
    const PressCase& c = GetParam();
    Puzzle puzzle = dealt(c.game);
    // Replaces the dealt states but keeps the links and signs, which are all a case needs from the
    // deal.
    setIn(puzzle, c.inBefore);

    EXPECT_TRUE(pressButton(puzzle, c.button));

    // For Beta with 1, 8, 13 and 18 in, pressing 0 pushes it in, raises its neighbours 1, 13 and
    // 8, and switches its partner 18 out, leaving {0}. With only 1 in, the same switch brings 18
    // in and gives {0, 18}. Neighbours are only ever raised, while sign links go either way.
    EXPECT_EQ(buttonsIn(puzzle), c.inAfter);
    EXPECT_EQ(isSolved(puzzle), c.inAfter.size() == 1);
}

// Button 0 links: L0 1, L1 13, L2 8; set A partner 18; set B group 19 and 11.
INSTANTIATE_TEST_SUITE_P(
    Games, PressRules,
    testing::Values(PressCase{"AlfaRaisesNeighboursThatAreIn", Game::Alfa, 0, {1, 8, 13}, {0}},
                    PressCase{"AlfaWithNeighboursOutMovesOnlyThePressed", Game::Alfa, 0, {}, {0}},
                    PressCase{"AlfaIgnoresSigns", Game::Alfa, 0, {18, 19, 11}, {0, 11, 18, 19}},
                    PressCase{"AlfaLeavesOthers", Game::Alfa, 0, {2, 3, 8}, {0, 2, 3}},
                    PressCase{"BetaSwitchesPartnerIn", Game::Beta, 0, {1}, {0, 18}},
                    PressCase{"BetaSwitchesPartnerOut", Game::Beta, 0, {1, 8, 13, 18}, {0}},
                    PressCase{"GammaSwitchesFirstOfGroup", Game::Gamma, 0, {18}, {0, 18, 19}},
                    PressCase{"GammaSwitchesFirstOfGroupOut", Game::Gamma, 0, {19, 11}, {0, 11}},
                    PressCase{"OmegaSwitchesBothIn", Game::Omega, 0, {}, {0, 11, 19}},
                    PressCase{"OmegaSwitchesBothOut", Game::Omega, 0, {11, 19, 13}, {0}},
                    PressCase{"OmegaSwitchesEachWay", Game::Omega, 0, {11}, {0, 19}},
                    PressCase{"SolvingPress", Game::Alfa, 5, {7}, {5}}),
    [](const testing::TestParamInfo<PressCase>& info) { return info.param.name; });

TEST(PressButton, ButtonThatIsInOrNoButtonChangesNothing) {
    Puzzle puzzle = dealt(Game::Omega);
    setIn(puzzle, {0, 1, 19});
    const Puzzle before = puzzle;
    // The first three are already in; the others lie outside 0 to 23, with ButtonCount the first
    // number past the end.
    for (int button : {0, 1, 19, -1, ButtonCount, 1000}) {
        EXPECT_FALSE(pressButton(puzzle, button)) << button;
        EXPECT_TRUE(sameModel(puzzle, before)) << button;
    }
}

} // namespace
} // namespace plix
