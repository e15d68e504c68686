#include "puzzle/solver_worker.h"

#include <gtest/gtest.h>

namespace plix {
namespace {

Puzzle dealOf(Game game, std::int64_t seconds) {
    Puzzle puzzle;
    puzzle.currentGame = game;
    puzzle.previousGame = game;
    newGame(puzzle, seconds);
    return puzzle;
}

// On a thread of its own or when asked, the worker gives what the solver gives; a later question
// replaces an earlier one, and a cancelled slot answers nothing.
TEST(SolverWorker, AnswersAsTheSolverDoesOnAThreadOrWhenAsked) {
    for (const bool background : {false, true}) {
        SolverWorker worker(background);
        EXPECT_EQ(worker.poll(SolverWorker::Par), std::nullopt);
        EXPECT_EQ(worker.wait(SolverWorker::Par), std::nullopt);
        for (const Game game : Games) {
            const Puzzle first = dealOf(game, 1'700'000'000);
            const Puzzle second = dealOf(game, 1'700'000'077);
            worker.request(SolverWorker::Par, first, buttonMaskOf(first));
            worker.request(SolverWorker::Hint, first, buttonMaskOf(first));
            worker.request(SolverWorker::Par, second, buttonMaskOf(second));
            const Solution expected = solve(second, buttonMaskOf(second));
            const auto answer = worker.wait(SolverWorker::Par);
            ASSERT_TRUE(answer.has_value()) << index(game);
            EXPECT_EQ(answer->presses, expected.presses) << index(game);
            EXPECT_EQ(answer->firstPress, expected.firstPress) << index(game);
            EXPECT_EQ(worker.poll(SolverWorker::Par)->presses, expected.presses);
            worker.request(SolverWorker::Hint, second, buttonMaskOf(second));
            EXPECT_EQ(worker.waitFor(SolverWorker::Hint, std::chrono::seconds(10))->firstPress,
                      expected.firstPress);
            worker.cancel(SolverWorker::Hint);
            EXPECT_EQ(worker.poll(SolverWorker::Hint), std::nullopt);
            EXPECT_EQ(worker.wait(SolverWorker::Hint), std::nullopt);
        }
    }
}

// The game may end at any moment. The hint is searched before the par; when the par is asked
// before the hint's search ends, the worker takes it up under the same hold of its lock that
// answers the hint, so once the hint's answer is seen the par's search is under way, and the worker
// is destroyed in the middle of it. Destroyed with both questions just asked, it may be searching
// either or neither. Each time it stops without a hang and, under ThreadSanitizer (make
// test-tsan), without a race.
TEST(SolverWorker, StopsWhenTheGameEndsWhileASearchRuns) {
    for (const Game game : Games) {
        const Puzzle hinted = dealOf(game, 1'700'000'000);
        const Puzzle dealt = dealOf(game, 1'700'000'077);
        {
            SolverWorker worker(true);
            worker.request(SolverWorker::Hint, hinted, buttonMaskOf(hinted));
            worker.request(SolverWorker::Par, dealt, buttonMaskOf(dealt));
            const auto hint = worker.wait(SolverWorker::Hint);
            ASSERT_TRUE(hint.has_value()) << index(game);
            EXPECT_EQ(hint->presses, solve(hinted, buttonMaskOf(hinted)).presses) << index(game);
        }
        {
            SolverWorker worker(true);
            worker.request(SolverWorker::Par, dealt, buttonMaskOf(dealt));
            worker.request(SolverWorker::Hint, hinted, buttonMaskOf(hinted));
        }
    }
}

} // namespace
} // namespace plix
