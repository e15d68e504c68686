#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace plix {

// The games, in the order of every table by game; the state line, the score file and the help
// picture files know them by these numbers.
enum class Game { Alfa = 0, Beta = 1, Gamma = 2, Omega = 3 };

constexpr int GameCount = 4;
constexpr std::array<Game, GameCount> Games{Game::Alfa, Game::Beta, Game::Gamma, Game::Omega};

constexpr std::size_t index(Game game) {
    return static_cast<std::size_t>(game);
}

// Which of the link table's two sign columns a game reads: set A pairs twelve signs, set B groups
// eight signs in threes.
enum class SignSet { A, B };

struct GameTraits {
    std::string_view name; // Windows-1250, the same in every language
    int linksUsed;         // L0 ... L2, then the sign links a press follows
    SignSet signSet;
    bool showsSigns; // drawn on the buttons
};

// By game. The colours (render/colour_scheme.h) and the rule texts (screens/help_texts.h)
// are indexed by the same numbers in their own layers.
constexpr std::array<GameTraits, GameCount> GameTable{{
    {"Alfa", 3, SignSet::A, false},
    {"B\xE9ta", 4, SignSet::A, true},
    {"Gamma", 4, SignSet::B, true},
    {"Omega", 5, SignSet::B, true},
}};

constexpr const GameTraits& gameTraits(Game game) {
    return GameTable[index(game)];
}

// How many of a button's links a press of this game moves.
constexpr int linksUsed(Game game) {
    return gameTraits(game).linksUsed;
}

} // namespace plix
