// How a deal is chosen: easy and hard deals lie in their game's band, the day's deal comes from the
// date alone.
#include "puzzle/daily_deal.h"
#include "puzzle/deal_bands.h"
#include "puzzle/solver.h"

#include <bit>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace plix {
namespace {

// A fixed time passed to newGame in place of the real clock, so that every run deals the same
// positions.
constexpr std::int64_t SomeSecond = 1'800'000'000;

struct BandCase {
    Game game;
    Difficulty difficulty;
};

// Carries no state of its own; it only hands each TEST_P run its game and difficulty.
class DealBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(DealBands, EveryDealOfTheDifficultyHasItsParInTheBandAndTheyVary) {
    const auto [game, difficulty] = GetParam();
    Puzzle puzzle;
    puzzle.currentGame = game;
    puzzle.difficulty = difficulty;
    const ParBand band = parBand(game, difficulty);
    std::set<ButtonMask> seen;
    // The same puzzle deals twelve times in a row, one second apart, so this also covers dealing
    // over an earlier position.
    for (int d = 0; d < 12; ++d) {
        newGame(puzzle, SomeSecond + d);
        const ButtonMask start = buttonMaskOf(puzzle);
        EXPECT_EQ(std::popcount(start), 12) << "as many in as a normal deal";
        // The par is worked out afresh by the solver from the dealt position, not read from the
        // puzzle, so the band is checked independently of the dealing code.
        const int par = solve(puzzle, start).presses;
        EXPECT_TRUE(band.holds(par))
            << "par " << par << " outside " << band.fewest << "-" << band.most;
        // Has to be an ASSERT, as the next line dereferences lastDeal.
        ASSERT_TRUE(puzzle.lastDeal);
        EXPECT_EQ(puzzle.lastDeal->difficulty, difficulty);
        seen.insert(start);
    }
    // A set drops duplicates, so its size is 12 only if no two deals were the same.
    EXPECT_EQ(seen.size(), 12u) << "twelve seconds deal twelve positions";
}

// Runs the test once for each pairing of the four games with Easy and Hard. Normal is left out
// here and has its own test below.
INSTANTIATE_TEST_SUITE_P(EachGame, DealBands,
                         ::testing::Values(BandCase{Game::Alfa, Difficulty::Easy},
                                           BandCase{Game::Alfa, Difficulty::Hard},
                                           BandCase{Game::Beta, Difficulty::Easy},
                                           BandCase{Game::Beta, Difficulty::Hard},
                                           BandCase{Game::Gamma, Difficulty::Easy},
                                           BandCase{Game::Gamma, Difficulty::Hard},
                                           BandCase{Game::Omega, Difficulty::Easy},
                                           BandCase{Game::Omega, Difficulty::Hard}));

TEST(DealBands, EasyLiesBelowHardInEveryGame) {
    for (const Game game : Games) {
        // Strictly less, so the bands cannot even share an end: a par that counts as easy in a
        // game can never count as hard in it.
        EXPECT_LT(parBand(game, Difficulty::Easy).most, parBand(game, Difficulty::Hard).fewest);
    }
}

// One puzzle deals normally at once; the other first deals a hard game five seconds earlier and
// then switches back. Equal positions at the same second show that the hard deal left nothing
// behind that alters a normal one.
TEST(DealBands, ANormalDealIsDealtAsBeforeWhateverWasChosenEarlier) {
    Puzzle plain;
    newGame(plain, SomeSecond);
    Puzzle chosen;
    chosen.difficulty = Difficulty::Hard;
    newGame(chosen, SomeSecond - 5);
    chosen.difficulty = Difficulty::Normal;
    newGame(chosen, SomeSecond);
    EXPECT_EQ(chosen.buttonState, plain.buttonState);
}

// 2026-12-16 is day 20803 since 1970-01-01.
constexpr DayNumber SomeDay = 20803;

TEST(DailyDeal, TheDateAloneChoosesTheDealAndTheNextDayAnother) {
    // The right-hand side is a std::string so that == compares characters; two plain character
    // pointers would be compared by address.
    EXPECT_EQ(dayText(SomeDay).data(), std::string("2026-12-16"));
    EXPECT_EQ(dayText(0).data(), std::string("1970-01-01"));
    EXPECT_EQ(dayText(SomeDay + 16).data(), std::string("2027-01-01"));
    // The fraction is the time of day and must be cut off, not rounded: 20803.999 is still day
    // 20803, although 20804 is nearer.
    EXPECT_EQ(dayOf(SomeDay + 0.999), SomeDay);

    for (const Game game : Games) {
        // The two puzzles differ in history and in difficulty, the things that could leak into the
        // daily deal. Only the game and the day are the same.
        Puzzle one; // a puzzle that has dealt before
        one.currentGame = game;
        newGame(one, SomeSecond);
        dealDaily(one, SomeDay);
        Puzzle other; // a fresh one, of another difficulty
        other.currentGame = game;
        other.difficulty = Difficulty::Hard;
        dealDaily(other, SomeDay);
        EXPECT_EQ(one.buttonState, other.buttonState);
        ASSERT_TRUE(other.lastDeal);
        EXPECT_EQ(other.lastDeal->origin, DealOrigin::Daily);
        EXPECT_EQ(other.difficulty, Difficulty::Hard) << "the choice stays for the next deals";

        Puzzle tomorrow;
        tomorrow.currentGame = game;
        dealDaily(tomorrow, SomeDay + 1);
        // Moving the day on by one, with the game unchanged, must change the position.
        EXPECT_NE(tomorrow.buttonState, one.buttonState);
    }
    // The derivation is fixed: the seed is part of what every player shares.
    EXPECT_EQ(dailySeed(Game::Beta, SomeDay), dailySeed(Game::Beta, SomeDay));
    // The game is part of the seed too, so two games do not share a seed on the same day.
    EXPECT_NE(dailySeed(Game::Beta, SomeDay), dailySeed(Game::Gamma, SomeDay));
}

// Both puzzles make two ordinary deals at the same second, one of them with a daily deal in
// between. Equal second deals show that the daily one neither advances nor reseeds the state
// ordinary dealing draws on.
TEST(DailyDeal, TheDealingStreamGoesOnAsIfItHadNotComeBetween) {
    Puzzle plain;
    newGame(plain, SomeSecond);
    newGame(plain, SomeSecond);
    Puzzle withDaily;
    newGame(withDaily, SomeSecond);
    dealDaily(withDaily, SomeDay);
    newGame(withDaily, SomeSecond);
    EXPECT_EQ(withDaily.buttonState, plain.buttonState);
    // The origin describes the latest deal, so the ordinary one has to replace the Daily mark.
    EXPECT_EQ(withDaily.lastDeal->origin, DealOrigin::Dealt);
}

} // namespace
} // namespace plix
