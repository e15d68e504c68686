// The exact solver: the par of a fresh deal, a hint in the middle of a game, and the positions
// that cost it the most work of all we searched.
#include "puzzle/solver.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace plix {
namespace {

constexpr std::int64_t FirstSecond = 1'772'359'200;
constexpr int Deals = 64;

Puzzle dealt(Game game, std::int64_t second) {
    Puzzle puzzle;
    puzzle.currentGame = game;
    newGame(puzzle, second);
    return puzzle;
}

// Deals one second apart, as a player pressing the new-game corner gets them.
std::vector<Puzzle> deals(Game game) {
    std::vector<Puzzle> puzzles;
    for (int deal = 0; deal < Deals; ++deal) {
        puzzles.push_back(dealt(game, FirstSecond + deal));
    }
    return puzzles;
}

void ParOfADeal(benchmark::State& state) {
    const std::vector<Puzzle> puzzles = deals(Games[static_cast<std::size_t>(state.range(0))]);
    std::size_t next = 0;
    for (auto _ : state) {
        const Puzzle& puzzle = puzzles[next++ % puzzles.size()];
        benchmark::DoNotOptimize(solve(puzzle, buttonMaskOf(puzzle)));
    }
}
BENCHMARK(ParOfADeal)->DenseRange(0, GameCount - 1)->Unit(benchmark::kMillisecond);

// Four presses into each deal, the buttons picked at random among those out.
void HintInMidGame(benchmark::State& state) {
    const std::vector<Puzzle> puzzles = deals(Games[static_cast<std::size_t>(state.range(0))]);
    std::mt19937 random(3);
    std::vector<ButtonMask> positions;
    for (const Puzzle& puzzle : puzzles) {
        ButtonMask position = buttonMaskOf(puzzle);
        for (int press = 0; press < 4; ++press) {
            int button = 0;
            do {
                button = static_cast<int>(random() % ButtonCount);
            } while ((position >> button) & 1);
            position = pressedMask(puzzle, position, button);
        }
        positions.push_back(position);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t at = next++ % positions.size();
        benchmark::DoNotOptimize(solve(puzzles[at], positions[at]));
    }
}
BENCHMARK(HintInMidGame)->DenseRange(0, GameCount - 1)->Unit(benchmark::kMillisecond);

// Per game, the position that made the solver grow the most frontier positions among 5000 at the
// farthest distance or one press nearer and 20000 random ones; for Alfa also a position 13 presses
// from solved, the farthest there is.
constexpr ButtonMask Slowest[] = {0xf5ff1f, 0xe907f0, 0xe891fb, 0xfdfcdc, 0x7ffbff};

void SlowestPosition(benchmark::State& state) {
    const auto which = static_cast<std::size_t>(state.range(0));
    const Puzzle puzzle = dealt(which < Games.size() ? Games[which] : Game::Alfa, FirstSecond);
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve(puzzle, Slowest[which]));
    }
}
BENCHMARK(SlowestPosition)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The same by a solver kept from one hint to the next, as the game screen keeps one.
void SlowestPositionKeptSolver(benchmark::State& state) {
    const auto which = static_cast<std::size_t>(state.range(0));
    const Puzzle puzzle = dealt(which < Games.size() ? Games[which] : Game::Alfa, FirstSecond);
    Solver solver;
    for (auto _ : state) {
        benchmark::DoNotOptimize(solver.solve(puzzle, Slowest[which]));
    }
}
BENCHMARK(SlowestPositionKeptSolver)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace plix
