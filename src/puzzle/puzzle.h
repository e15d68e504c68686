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
// L0, L1 and L2: the links every game uses; a press lets those that are in out.
constexpr int NeighbourLinks = 3;

// Frames of every animation: a press, a game switch, the control bar's fade.
constexpr int AnimationSteps = 5;

// The buttons a press affects: l[0] next on the face, l[1] across the cube, l[2] next at the
// corner, l[3] and l[4] by sign (which ones depends on the game).
struct ButtonLinks {
    std::array<std::uint8_t, LinkCount> l;
};

// Every deal pushes in two of each face's four buttons, one of six patterns a face: a layout is
// numbered by its faces' patterns, face f's pattern being (number / 6^f) mod 6.
using LayoutNumber = std::uint16_t;
constexpr int PatternsPerFace = 6;
constexpr int LayoutCount = 46656; // 6^6

// How hard the deals of a game are: normal deals as chance makes them; easy and hard deal only
// positions whose par lies in the game's band for them (puzzle/deal_bands.h).
enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };
constexpr int DifficultyCount = 3;

// How the deal on the puzzle was made: dealt from the clock's seconds, the day's deal (the same
// for every player), or from a code a player typed. Only dealt ones of normal difficulty enter the
// ten best times.
enum class DealOrigin { Dealt = 0, Daily = 1, Code = 2 };

// A deal as dealt: the seed it was drawn from and the buttons it pushed in.
struct Deal {
    std::int64_t seed = 0;
    std::array<std::uint8_t, ButtonCount> layout{};
    Difficulty difficulty = Difficulty::Normal;
    DealOrigin origin = DealOrigin::Dealt;
};

struct Puzzle {
    std::array<std::uint8_t, ButtonCount> buttonState{}; // 1 = pushed in, 0 = out
    std::array<ButtonLinks, ButtonCount> buttonLink{};
    std::array<std::uint8_t, ButtonCount> signOfButton{};
    Game currentGame = Game::Beta;
    Game previousGame = Game::Beta;
    Difficulty difficulty = Difficulty::Normal; // of the deals to come
    std::optional<Deal> lastDeal;               // none before the first deal
};

// Deals a new game of the current game, seeded from calendarSeconds (whole seconds), but never
// the deal just played: a deal within the same second as the last one (or an earlier one) takes
// the seed after the last one, and a seed that happens to deal the same layout again is passed
// over. So a puzzle's first deal depends only on its second, and the same seconds deal the same
// games in the same order. The caller restarts the clock.
void newGame(Puzzle& puzzle, std::int64_t calendarSeconds);

// Lays out the buttons of a numbered layout and writes the current game's links and signs.
void dealLayoutNumber(Puzzle& puzzle, LayoutNumber number);

// Makes `game` the current game, its links and signs in place; the buttons stay as they are.
void useGame(Puzzle& puzzle, Game game);

// A number 0 ... 23.
bool isButton(int button);

// Exactly one button left pushed in, by the buttons' states.
bool isSolved(const Puzzle& puzzle);

// Ends a press of `button`, which is already marked in: in-buttons among L0..L2 go out, and the
// game's sign links switch.
void settlePress(Puzzle& puzzle, int button);

// Presses `button`: it goes in and its press settles. A button that is already in (or no button
// at all) changes nothing: returns false.
bool pressButton(Puzzle& puzzle, int button);

} // namespace plix
