#include "puzzle/puzzle.h"

#include "puzzle/deal_bands.h"

#include <algorithm>
#include <random>

namespace plix {

namespace {

// One button's row of the link table with both sign sets: set A serves games 0 and 1, set B
// games 2 and 3.
struct LinkRow {
    std::uint8_t l0, l1, l2;
    std::uint8_t l3SetA, l3SetB, l4SetB;
    std::uint8_t signSetA, signSetB;
};

constexpr std::array<LinkRow, ButtonCount> LinkTable{{
    // L0, L1, L2, L3 games 0/1, L3 games 2/3, L4 game 3, sign games 0/1, sign games 2/3
    {1, 13, 8, 18, 19, 11, 0, 7},   // 0
    {3, 12, 6, 11, 9, 5, 1, 4},     // 1
    {0, 15, 17, 23, 21, 18, 2, 6},  // 2
    {2, 14, 20, 5, 4, 23, 3, 5},    // 3
    {5, 17, 0, 22, 23, 3, 4, 5},    // 4
    {7, 16, 10, 3, 1, 9, 3, 4},     // 5
    {4, 19, 21, 15, 13, 22, 5, 1},  // 6
    {6, 18, 12, 9, 8, 15, 6, 2},    // 7
    {9, 21, 4, 14, 15, 7, 7, 2},    // 8
    {11, 20, 2, 7, 5, 1, 6, 4},     // 9
    {8, 23, 13, 19, 17, 14, 8, 3},  // 10
    {10, 22, 16, 1, 0, 19, 1, 7},   // 11
    {13, 1, 23, 17, 16, 20, 9, 0},  // 12
    {15, 0, 5, 20, 22, 6, 10, 1},   // 13
    {12, 3, 18, 8, 10, 17, 7, 3},   // 14
    {14, 2, 11, 6, 7, 8, 5, 2},     // 15
    {17, 5, 15, 21, 20, 12, 11, 0}, // 16
    {19, 4, 9, 12, 14, 10, 9, 3},   // 17
    {16, 7, 22, 0, 2, 21, 0, 6},    // 18
    {18, 6, 3, 10, 11, 0, 8, 7},    // 19
    {21, 9, 19, 13, 12, 16, 10, 0}, // 20
    {23, 8, 1, 16, 18, 2, 11, 6},   // 21
    {20, 11, 14, 4, 6, 13, 4, 1},   // 22
    {22, 10, 7, 2, 3, 4, 2, 5},     // 23
}};

// The six ways to push in two of a face's four buttons, chosen by a draw mod 6.
constexpr std::array<std::array<std::uint8_t, ButtonsPerFace>, 6> FacePatterns{{
    {1, 1, 0, 0},
    {1, 0, 1, 0},
    {1, 0, 0, 1},
    {0, 1, 0, 1},
    {0, 1, 1, 0},
    {0, 0, 1, 1},
}};

// 6^face: where a face's pattern stands in a layout's number.
constexpr unsigned facePlace(int face) {
    unsigned place = 1;
    for (int f = 0; f < face; ++f) {
        place *= PatternsPerFace;
    }
    return place;
}

void dealFace(Puzzle& puzzle, int face, std::uint32_t draw) {
    const auto& pattern = FacePatterns[draw % FacePatterns.size()];
    for (int position = 0; position < ButtonsPerFace; ++position) {
        const int button = face * ButtonsPerFace + position;
        puzzle.buttonState[button] = pattern[position];
    }
}

// Writes the links and signs the current game uses; the slots it does not use keep their values.
void writeLinks(Puzzle& puzzle) {
    const GameTraits& traits = gameTraits(puzzle.currentGame);
    for (int button = 0; button < ButtonCount; ++button) {
        const LinkRow& row = LinkTable[button];
        auto& links = puzzle.buttonLink[button].l;
        links[0] = row.l0;
        links[1] = row.l1;
        links[2] = row.l2;
        if (traits.signSet == SignSet::A) {
            links[3] = row.l3SetA;
            puzzle.signOfButton[button] = row.signSetA;
        } else {
            links[3] = row.l3SetB;
            puzzle.signOfButton[button] = row.signSetB;
            if (traits.linksUsed == LinkCount) {
                links[4] = row.l4SetB;
            }
        }
    }
}

// Seeds from the whole calendar second, folding the high word in so distant seconds stay apart.
std::mt19937 generatorFor(std::int64_t calendarSeconds) {
    const auto bits = static_cast<std::uint64_t>(calendarSeconds);
    return std::mt19937(static_cast<std::uint32_t>(bits ^ (bits >> 32)));
}

// A normal deal draws each face's pattern; an easy or hard one draws one of its band's layouts.
void dealLayout(Puzzle& puzzle, std::int64_t seed) {
    std::mt19937 generator = generatorFor(seed);
    const std::span<const BandPosition> band = bandPositions(puzzle.currentGame, puzzle.difficulty);
    if (!band.empty()) {
        const BandPosition position = band[generator() % band.size()];
        for (int button = 0; button < ButtonCount; ++button) {
            puzzle.buttonState[button] = (position >> button) & 1u;
        }
        return;
    }
    for (int face = 0; face < FaceCount; ++face) {
        dealFace(puzzle, face, static_cast<std::uint32_t>(generator()));
    }
}

// The seed after another, wrapping at the end of the range instead of overflowing.
std::int64_t nextSeed(std::int64_t seed) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) + 1);
}

void switchButton(Puzzle& puzzle, int button) {
    puzzle.buttonState[button] = puzzle.buttonState[button] != 0 ? 0 : 1;
}

} // namespace

void newGame(Puzzle& puzzle, std::int64_t calendarSeconds) {
    std::int64_t seed = calendarSeconds;
    if (puzzle.lastDeal && seed <= puzzle.lastDeal->seed) {
        seed = nextSeed(puzzle.lastDeal->seed);
    }
    dealLayout(puzzle, seed);
    // A band of a single layout can only deal it again.
    const bool canDiffer = bandPositions(puzzle.currentGame, puzzle.difficulty).size() != 1;
    while (canDiffer && puzzle.lastDeal && puzzle.buttonState == puzzle.lastDeal->layout) {
        seed = nextSeed(seed);
        dealLayout(puzzle, seed);
    }
    puzzle.lastDeal = Deal{seed, puzzle.buttonState, puzzle.difficulty, DealOrigin::Dealt};
    writeLinks(puzzle);
}

void dealLayoutNumber(Puzzle& puzzle, LayoutNumber number) {
    for (int face = 0; face < FaceCount; ++face) {
        dealFace(puzzle, face, number / facePlace(face) % PatternsPerFace);
    }
    writeLinks(puzzle);
}

void useGame(Puzzle& puzzle, Game game) {
    puzzle.currentGame = game;
    writeLinks(puzzle);
}

bool isSolved(const Puzzle& puzzle) {
    int in = 0;
    for (std::uint8_t state : puzzle.buttonState) {
        in += state;
    }
    return in == 1;
}

bool isButton(int button) {
    return button >= 0 && button < ButtonCount;
}

void settlePress(Puzzle& puzzle, int button) {
    if (!isButton(button)) {
        return;
    }
    const auto& links = puzzle.buttonLink[button].l;
    for (int slot = 0; slot < NeighbourLinks; ++slot) {
        if (puzzle.buttonState[links[slot]] == 1) {
            puzzle.buttonState[links[slot]] = 0;
        }
    }
    for (int slot = NeighbourLinks; slot < linksUsed(puzzle.currentGame); ++slot) {
        switchButton(puzzle, links[slot]);
    }
}

bool pressButton(Puzzle& puzzle, int button) {
    if (!isButton(button) || puzzle.buttonState[button] != 0) {
        return false;
    }
    puzzle.buttonState[button] = 1;
    settlePress(puzzle, button);
    return true;
}

} // namespace plix
