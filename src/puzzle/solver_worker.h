#pragma once

#include "puzzle/solver.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace plix {

// Solves positions away from the frames. In the window a search of a hard position takes longer
// than a frame, so it runs on a thread of its own and the game looks for the answer at its ticks;
// in scripted runs the answer is worked out when it is first asked for, so every run gives the same
// states at the same moments.
class SolverWorker {
public:
    // What is solved: the deal's start (its par) and the position a hint was asked for. A hint is
    // searched before a par.
    enum Slot { Hint = 0, Par = 1 };

    explicit SolverWorker(bool background);
    ~SolverWorker();
    SolverWorker(const SolverWorker&) = delete;
    SolverWorker& operator=(const SolverWorker&) = delete;

    // Asks for `position` of `puzzle` in the slot; an answer still on its way for the slot is
    // dropped. Asking again for the position the slot holds keeps its answer.
    void request(Slot slot, const Puzzle& puzzle, ButtonMask position);
    // Forgets the slot's question: nothing is answered for it until it is asked again.
    void cancel(Slot slot);
    // The answer when it is there; nothing while it is being searched or nothing was asked.
    std::optional<Solution> poll(Slot slot);
    // The answer, waiting for it if need be; nothing when nothing was asked.
    std::optional<Solution> wait(Slot slot);
    // The answer if it comes within `limit`; otherwise nothing, and poll tells later.
    std::optional<Solution> waitFor(Slot slot, std::chrono::milliseconds limit);

private:
    struct Question {
        bool asked = false;
        bool answered = false;
        unsigned number = 0; // tells a later question from the one being searched
        Puzzle puzzle;
        ButtonMask position = 0;
        Solution answer;
    };

    void work();
    // Searches the slot's question now, on the calling thread.
    void answerHere(Question& question);

    const bool background_;
    Solver solver_; // used by one thread only: the worker's, or without one the caller's
    std::mutex mutex_;
    std::condition_variable changed_;
    std::array<Question, 2> questions_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace plix
