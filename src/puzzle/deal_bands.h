#pragma once

#include "puzzle/game_traits.h"
#include "puzzle/puzzle.h"

#include <cstdint>
#include <span>

namespace plix {

// The pars a difficulty deals, fewest to most presses. Normal deals every layout as chance makes
// it.
struct ParBand {
    int fewest;
    int most;
    constexpr bool holds(int par) const { return par >= fewest && par <= most; }
};

// Chosen from the pars of each game's deals and positions (tools/par_measure, whose figures are in
// docs/DEVELOPING.md).
ParBand parBand(Game game, Difficulty difficulty);

// A position an easy or hard deal lays out: bit b set when button b is pushed in.
using BandPosition = std::uint32_t;

// Positions with twelve buttons in, as a deal leaves, whose par lies in the game's band for an
// easy or a hard deal; empty for normal.
std::span<const BandPosition> bandPositions(Game game, Difficulty difficulty);

} // namespace plix
