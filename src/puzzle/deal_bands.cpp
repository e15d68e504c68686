#include "puzzle/deal_bands.h"

#include <array>

namespace plix {

namespace {

#include "puzzle/band_positions.inc"

constexpr ParBand EveryPar{-1, 99};

// By game: easy, hard. A normal deal's par lies within a few presses of the game's most common
// one (Alfa 6 to 9, mostly 7 or 8; Béta 4 to 8; Gamma 4 to 7; Omega 3 to 7, mostly 5 or 6), and so
// does that of every position with as many buttons in: easy takes the fewest of them, hard the
// most.
constexpr std::array<std::array<ParBand, 2>, GameCount> Bands{{
    {{{6, 6}, {9, 9}}},
    {{{4, 4}, {7, 8}}},
    {{{4, 4}, {7, 7}}},
    {{{3, 4}, {7, 7}}},
}};

constexpr std::array<std::array<std::span<const BandPosition>, 2>, GameCount> Layouts{{
    {{AlfaEasy, AlfaHard}},
    {{BetaEasy, BetaHard}},
    {{GammaEasy, GammaHard}},
    {{OmegaEasy, OmegaHard}},
}};

} // namespace

ParBand parBand(Game game, Difficulty difficulty) {
    if (difficulty == Difficulty::Normal) {
        return EveryPar;
    }
    return Bands[index(game)][difficulty == Difficulty::Easy ? 0 : 1];
}

std::span<const BandPosition> bandPositions(Game game, Difficulty difficulty) {
    if (difficulty == Difficulty::Normal) {
        return {};
    }
    return Layouts[index(game)][difficulty == Difficulty::Easy ? 0 : 1];
}

} // namespace plix
