/*
 * Answers shortest-solution questions, one per slot, on a thread of its own or, without one,
 * inside the call that asks for the answer. A request stores puzzle and position under the mutex;
 * the thread copies them, searches unlocked and stores the answer only if the slot's number has
 * not moved on. One condition variable serves both new questions and finished answers, so each
 * wait tests its own condition.
 */
#include "puzzle/solver_worker.h"

#include <cstring>

namespace plix {
namespace {

// Button states are left out because the position is compared separately; a change of game, signs
// or links makes the question new.
bool samePuzzle(const Puzzle& a, const Puzzle& b) {
    return a.currentGame == b.currentGame && a.signOfButton == b.signOfButton &&
           std::memcmp(a.buttonLink.data(), b.buttonLink.data(), sizeof a.buttonLink) == 0;
}

} // namespace

SolverWorker::SolverWorker(bool background) : background_(background) {
    if (background_) {
        thread_ = std::thread([this] { work(); });
    }
}

SolverWorker::~SolverWorker() {
    if (thread_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            // Set under the mutex so the thread cannot miss it between testing its condition and
            // going to sleep.
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
}

void SolverWorker::request(Slot slot, const Puzzle& puzzle, ButtonMask position) {
    {
        const std::lock_guard lock(mutex_);
        Question& question = questions_[slot];
        if (question.asked && question.position == position &&
            samePuzzle(question.puzzle, puzzle)) {
            return;
        }
        question.asked = true;
        question.answered = false;
        // The new number makes a search already running for this slot drop its result.
        ++question.number;
        question.puzzle = puzzle;
        question.position = position;
    }
    changed_.notify_all();
}

void SolverWorker::cancel(Slot slot) {
    const std::lock_guard lock(mutex_);
    questions_[slot].asked = false;
    ++questions_[slot].number;
}

std::optional<Solution> SolverWorker::poll(Slot slot) {
    std::unique_lock lock(mutex_);
    Question& question = questions_[slot];
    if (!question.asked) {
        return std::nullopt;
    }
    if (!background_ && !question.answered) {
        answerHere(question);
    }
    return question.answered ? std::optional(question.answer) : std::nullopt;
}

std::optional<Solution> SolverWorker::wait(Slot slot) {
    std::unique_lock lock(mutex_);
    Question& question = questions_[slot];
    if (!question.asked) {
        return std::nullopt;
    }
    if (!background_) {
        if (!question.answered) {
            answerHere(question);
        }
        return question.answer;
    }
    const unsigned number = question.number;
    changed_.wait(lock, [&] { return question.answered || question.number != number; });
    return question.answered ? std::optional(question.answer) : std::nullopt;
}

std::optional<Solution> SolverWorker::waitFor(Slot slot, std::chrono::milliseconds limit) {
    if (!background_) {
        return wait(slot);
    }
    std::unique_lock lock(mutex_);
    Question& question = questions_[slot];
    const unsigned number = question.number;
    changed_.wait_for(lock, limit, [&] {
        return !question.asked || question.answered || question.number != number;
    });
    return question.asked && question.answered ? std::optional(question.answer) : std::nullopt;
}

void SolverWorker::answerHere(Question& question) {
    question.answer = solver_.solve(question.puzzle, question.position);
    question.answered = true;
}

void SolverWorker::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        Question* next = nullptr;
        changed_.wait(lock, [&] {
            // Slots are scanned in order, so the lower one goes first when two are pending.
            for (Question& question : questions_) {
                if (question.asked && !question.answered) {
                    next = &question;
                    return true;
                }
            }
            return stopping_;
        });
        // Tested before next is used, which may be null here; questions still pending are
        // abandoned.
        if (stopping_) {
            return;
        }
        const unsigned number = next->number;
        // Copied because a request may overwrite the slot while the search runs unlocked.
        const Puzzle puzzle = next->puzzle;
        const ButtonMask position = next->position;
        lock.unlock();
        const Solution answer = solver_.solve(puzzle, position);
        lock.lock();
        // If a request raised the number from 4 to 5 meanwhile, this answer is dropped and the
        // loop takes up the new question.
        if (next->number == number && next->asked) {
            next->answer = answer;
            next->answered = true;
            changed_.notify_all();
        }
    }
}

} // namespace plix
