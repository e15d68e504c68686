// Measures how hard the games' deals are. Every deal lays out one of 6^6 layouts, so the par of
// every one of them is known exactly from one table of the distance to a win of all 2^24 positions,
// filled breadth first from the wins backwards in a few seconds a game. The tool prints the
// histogram of pars over all layouts, over all positions with twelve buttons in (as many as a deal
// pushes in), and over the deals the game deals at each difficulty (as many deals as asked, one a
// second from a fixed start), checks every tenth deal against the game's solver, and with --bands
// FILE writes the positions of every game's easy and hard band (puzzle/deal_bands.cpp chooses the
// bands, from these figures), at most 1,024 a band, spread evenly over the band.
//
//   par_measure [--deals N] [--bands FILE]
#include "puzzle/deal_bands.h"
#include "puzzle/puzzle.h"
#include "puzzle/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace plix {
namespace {

constexpr std::uint8_t Unknown = 0xFF;
constexpr int MaxPar = 40;
constexpr const char* Names[GameCount] = {"Alfa", "Beta", "Gamma", "Omega"};
constexpr std::size_t KeptPerBand = 1024;
constexpr int DealtIn = 12; // buttons in after a deal: two on each face

// The distance to a win of every position of the game; Unknown where no press sequence wins.
// Filled breadth first from the wins backwards: a press of b takes p to ((p | b) & ~cleared) ^
// switched, so the positions it comes from are those of q ^ switched with b set and no cleared
// button in, less b, with any of the cleared buttons in.
std::vector<std::uint8_t> distances(const Puzzle& puzzle) {
    constexpr ButtonMask Positions = ButtonMask{1} << ButtonCount;
    std::array<ButtonMask, ButtonCount> cleared{};
    std::array<ButtonMask, ButtonCount> switched{};
    for (int b = 0; b < ButtonCount; ++b) {
        const auto& links = puzzle.buttonLink[b].l;
        for (int slot = 0; slot < linksUsed(puzzle.currentGame); ++slot) {
            const ButtonMask linked = ButtonMask{1} << links[slot];
            if (slot < NeighbourLinks) {
                cleared[b] |= linked;
            } else {
                switched[b] ^= linked;
            }
        }
    }
    std::vector<std::uint8_t> distance(Positions, Unknown);
    std::vector<ButtonMask> frontier;
    for (int b = 0; b < ButtonCount; ++b) {
        distance[ButtonMask{1} << b] = 0;
        frontier.push_back(ButtonMask{1} << b);
    }
    std::vector<ButtonMask> next;
    for (int level = 1; !frontier.empty(); ++level) {
        next.clear();
        for (const ButtonMask q : frontier) {
            for (int b = 0; b < ButtonCount; ++b) {
                const ButtonMask in = ButtonMask{1} << b;
                const ButtonMask before = q ^ switched[b];
                if ((before & in) == 0 || (before & cleared[b]) != 0) {
                    continue;
                }
                const ButtonMask base = before & ~in;
                // Every subset of the cleared buttons, the empty one included.
                ButtonMask subset = 0;
                do {
                    const ButtonMask p = base | subset;
                    if (distance[p] == Unknown) {
                        distance[p] = static_cast<std::uint8_t>(level);
                        next.push_back(p);
                    }
                    subset = (subset - cleared[b]) & cleared[b];
                } while (subset != 0);
            }
        }
        frontier.swap(next);
    }
    return distance;
}

using Histogram = std::array<int, MaxPar + 2>; // the last slot counts unsolvable layouts

int slotOf(int par) {
    return par < 0 || par > MaxPar ? MaxPar + 1 : par;
}

void printHistogram(const char* what, const Histogram& histogram) {
    std::printf("  %-28s", what);
    for (int par = 0; par <= MaxPar; ++par) {
        if (histogram[par] != 0) {
            std::printf(" %d:%d", par, histogram[par]);
        }
    }
    if (histogram[MaxPar + 1] != 0) {
        std::printf(" none:%d", histogram[MaxPar + 1]);
    }
    std::printf("\n");
}

int parOf(const std::vector<std::uint8_t>& distance, const Puzzle& puzzle) {
    const std::uint8_t d = distance[buttonMaskOf(puzzle)];
    return d == Unknown ? -1 : d;
}

} // namespace
} // namespace plix

int main(int argc, char** argv) {
    using namespace plix;
    int deals = 1000;
    const char* bandsFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--deals") == 0 && i + 1 < argc) {
            deals = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--bands") == 0 && i + 1 < argc) {
            bandsFile = argv[++i];
        } else {
            std::fprintf(stderr, "usage: par_measure [--deals N] [--bands FILE]\n");
            return 2;
        }
    }
    std::array<std::array<std::vector<ButtonMask>, 2>, GameCount> bandPositions;
    bool agreed = true;
    for (const Game game : Games) {
        Puzzle puzzle;
        puzzle.currentGame = game;
        dealLayoutNumber(puzzle, 0);
        const std::vector<std::uint8_t> distance = distances(puzzle);
        std::printf("%s\n", Names[index(game)]);

        Histogram all{};
        for (int n = 0; n < LayoutCount; ++n) {
            dealLayoutNumber(puzzle, static_cast<LayoutNumber>(n));
            const int par = parOf(distance, puzzle);
            ++all[slotOf(par)];
        }
        printHistogram("every layout:", all);
        Histogram twelveIn{};
        for (ButtonMask p = 0; p < distance.size(); ++p) {
            if (std::popcount(p) == DealtIn) {
                const int par = distance[p] == Unknown ? -1 : distance[p];
                ++twelveIn[slotOf(par)];
                for (const Difficulty difficulty : {Difficulty::Easy, Difficulty::Hard}) {
                    if (parBand(game, difficulty).holds(par)) {
                        bandPositions[index(game)][difficulty == Difficulty::Easy ? 0 : 1]
                            .push_back(p);
                    }
                }
            }
        }
        printHistogram("every position with 12 in:", twelveIn);
        std::fflush(stdout);

        // The game's own deals at each difficulty, one a second, as the game deals them; every
        // tenth checked against the solver.
        for (const Difficulty difficulty :
             {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
            Puzzle dealer;
            dealer.currentGame = game;
            dealer.difficulty = difficulty;
            Histogram dealt{};
            int outside = 0;
            for (int d = 0; d < deals; ++d) {
                newGame(dealer, 1'800'000'000 + d);
                const int par = parOf(distance, dealer);
                ++dealt[slotOf(par)];
                outside += parBand(game, difficulty).holds(par) ? 0 : 1;
                if (d % 10 == 0 && solve(dealer, buttonMaskOf(dealer)).presses != par) {
                    std::printf("  the solver disagrees on a deal of par %d\n", par);
                    agreed = false;
                }
            }
            const ParBand band = parBand(game, difficulty);
            char title[64];
            if (difficulty == Difficulty::Normal) {
                std::snprintf(title, sizeof title, "%d normal deals:", deals);
            } else {
                std::snprintf(title, sizeof title, "%d %s deals (par %d-%d):", deals,
                              difficulty == Difficulty::Easy ? "easy" : "hard", band.fewest,
                              band.most);
            }
            printHistogram(title, dealt);
            if (outside != 0) {
                std::printf("  %d deals outside the band\n", outside);
                agreed = false;
            }
        }
        std::fflush(stdout);
    }
    if (bandsFile != nullptr) {
        std::ofstream out(bandsFile);
        out << "// Written by tools/par_measure --bands: the layouts whose par lies in each "
               "game's\n"
               "// easy and hard band, by game.\n";
        for (const Game game : Games) {
            for (int b = 0; b < 2; ++b) {
                // Every position of the band when they are few, else as many spread evenly over
                // them.
                const auto& all = bandPositions[index(game)][static_cast<std::size_t>(b)];
                const std::size_t kept = std::min(all.size(), KeptPerBand);
                out << "constexpr BandPosition " << Names[index(game)] << (b == 0 ? "Easy" : "Hard")
                    << "[] = {";
                for (std::size_t i = 0; i < kept; ++i) {
                    char hex[16];
                    std::snprintf(hex, sizeof hex, "0x%06X", all[i * all.size() / kept]);
                    out << hex << (i + 1 < kept ? (i % 8 == 7 ? ",\n" : ", ") : "");
                }
                out << "};\n";
            }
        }
    }
    return agreed ? 0 : 1;
}
