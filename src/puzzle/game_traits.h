#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace plix {

// Game variants as the current game holds them.
namespace game {
constexpr int Alfa = 0;
constexpr int Beta = 1;
constexpr int Gamma = 2;
constexpr int Omega = 3;
} // namespace game

constexpr int GameCount = 4;

// Which of the link table's two sign columns a game reads: set A pairs twelve signs, set B groups
// eight signs in threes.
enum class SignSet { A, B };

struct GameTraits {
    std::string_view name; // Windows-1250, the same in every language
    int linksUsed;         // L0 ... L2, then the sign links a press follows
    SignSet signSet;
    bool showsSigns; // drawn on the buttons
};

// By game number. The colours (render/colour_scheme.h) and the rule texts (screens/help_texts.h)
// are indexed by the same numbers in their own layers.
constexpr std::array<GameTraits, GameCount> GameTable{{
    {"Alfa", 3, SignSet::A, false},
    {"B\xE9ta", 4, SignSet::A, true},
    {"Gamma", 4, SignSet::B, true},
    {"Omega", 5, SignSet::B, true},
}};

constexpr bool isGame(int game) {
    return game >= 0 && game < GameCount;
}

// A number outside 0 ... 3 is played as Alfa, the game without sign links.
constexpr const GameTraits& gameTraits(int game) {
    return GameTable[static_cast<std::size_t>(isGame(game) ? game : game::Alfa)];
}

// How many of a button's links a press of this game moves.
constexpr int linksUsed(int game) {
    return gameTraits(game).linksUsed;
}

} // namespace plix
