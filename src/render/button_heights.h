#pragma once

#include "puzzle/puzzle.h"

#include <array>

namespace plix {

// How far in each button is drawn: 0.0 fully out ... 1.0 fully in. The rules know only whether a
// button is in; the heights are the drawing's, moved by the press and game-switch animations.
using ButtonHeights = std::array<float, ButtonCount>;

// One frame of a press of `button` at t (1 for the first frame, falling by 1/AnimationSteps),
// read from the states before the press settles: the pressed button sinks, in-buttons among
// L0..L2 rise, and the game's sign links move toward their switched state.
void pressFrameHeights(ButtonHeights& heights, const Puzzle& puzzle, int button, float t);

// Once a press of `button` has settled the states: the pressed button and every button its press
// reached are drawn as their states are.
void settlePressHeights(ButtonHeights& heights, const Puzzle& puzzle, int button);

// One frame of the game-switch transition at b (0, 0.2, ... 0.8): every button whose height does
// not match its state jumps to the far end and moves toward its state.
void transitionHeights(ButtonHeights& heights, const Puzzle& puzzle, float b);

// Ends the game-switch transition: every height equals its state.
void settleHeights(ButtonHeights& heights, const Puzzle& puzzle);

// Buttons drawn fully in (height exactly 1.0).
int countDrawnIn(const ButtonHeights& heights);

} // namespace plix
