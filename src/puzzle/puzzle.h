#pragma once

#include "puzzle/game_traits.h"

#include <array>
#include <cstdint>
#include <optional>

namespace plix {

constexpr int ButtonCount = 24;
constexpr int ButtonsPerFace = 4;
constexpr int FaceCount = 6;
constexpr int LinkCount = 5;

// Frames of every animation: a press, a game switch, the control bar's fade.
constexpr int AnimationSteps = 5;

// The buttons a press affects: l[0] next on the face, l[1] across the cube, l[2] next at the
// corner, l[3] and l[4] by sign (which ones depends on the game).
struct ButtonLinks {
    std::array<std::uint8_t, LinkCount> l;
};

// A deal as dealt: the seed it was drawn from and the buttons it pushed in.
struct Deal {
    std::int64_t seed = 0;
    std::array<std::uint8_t, ButtonCount> layout{};
};

struct Puzzle {
    std::array<std::uint8_t, ButtonCount> buttonState{}; // 1 = pushed in, 0 = out
    std::array<float, ButtonCount> buttonHeight{};       // 0.0 fully out ... 1.0 fully in, as drawn
    std::array<ButtonLinks, ButtonCount> buttonLink{};
    std::array<std::uint8_t, ButtonCount> signOfButton{};
    int currentGame = game::Beta;
    int previousGame = game::Beta;
    std::optional<Deal> lastDeal; // none before the first deal
};

// Deals a new game of the current game, seeded from calendarSeconds (whole seconds), but never
// the deal just played: a deal within the same second as the last one (or an earlier one) takes
// the seed after the last one, and a seed that happens to deal the same layout again is passed
// over. So a puzzle's first deal depends only on its second, and the same seconds deal the same
// games in the same order. With resetHeights every button is drawn fully out first; otherwise the
// heights keep their values for the switch transition to move. The caller restarts the clock.
void newGame(Puzzle& puzzle, bool resetHeights, std::int64_t calendarSeconds);

// A number 0 ... 23.
bool isButton(int button);

// Buttons drawn fully in (height exactly 1.0).
int countPushed(const Puzzle& puzzle);

// Exactly one button left pushed in, by the buttons' states, whatever is drawn.
bool isSolved(const Puzzle& puzzle);

// One frame of a press of `button` at t (1 for the first frame, falling by 1/AnimationSteps): the
// pressed button sinks, in-buttons among L0..L2 rise, and the game's sign links move toward their
// switched state. States are not touched.
void applyPressFrame(Puzzle& puzzle, int button, float t);

// Ends a press of `button`: it is fully in, in-buttons among L0..L2 are out, and the game's sign
// links have switched.
void settlePress(Puzzle& puzzle, int button);

// Presses `button`, calling onFrame() after each of the AnimationSteps frames so the caller can
// draw it. A button that is already in (or no button at all) changes nothing: returns false.
template <class OnFrame> bool pressButton(Puzzle& puzzle, int button, OnFrame&& onFrame) {
    if (!isButton(button) || puzzle.buttonState[button] != 0) {
        return false;
    }
    puzzle.buttonState[button] = 1;
    for (int k = 0; k < AnimationSteps; ++k) {
        applyPressFrame(puzzle, button, 1.0f - static_cast<float>(k) / AnimationSteps);
        onFrame();
    }
    settlePress(puzzle, button);
    return true;
}

// One frame of the game-switch transition at b (0, 0.2, ... 0.8): every button whose height does
// not match its state jumps to the far end and moves toward its state.
void transitionHeights(Puzzle& puzzle, float b);

// Ends the game-switch transition: every height equals its state.
void settleHeights(Puzzle& puzzle);

} // namespace plix
