/*
 * Saves wins through a ScoreFile, either within recordWin or on a worker thread started by the
 * first win. In the background, recordWin queues the win under the mutex and wakes work, which
 * saves a copy of the queue and leaves its messages and the written table for poll. The worker
 * never touches the caller's table. finish belongs last: it ends the worker, collects what it left
 * and tries unsaved wins once more.
 */
#include "scores/score_keeper.h"

#include <utility>

namespace plix {

ScoreKeeper::ScoreKeeper(std::filesystem::path path, bool inBackground)
    : file_(std::move(path)), inBackground_(inBackground) {}

ScoreKeeper::~ScoreKeeper() {
    stopWorker();
}

ScoreFileReport ScoreKeeper::load(HighScoreTable& table) {
    return file_.load(table);
}

void ScoreKeeper::recordWin(HighScoreTable& table, int game, std::string_view name,
                            std::string_view time, const ScoreNotice& tell) {
    insertScore(table, game, name, time);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        unsaved_.push_back({game, std::string(name), std::string(time)});
        if (inBackground_) {
            saveDue_ = true;
            if (!worker_.joinable()) {
                worker_ = std::thread(&ScoreKeeper::work, this);
            }
        }
    }
    if (inBackground_) {
        wake_.notify_one();
    } else {
        saveHere(table, tell);
    }
}

// Saves the wins not yet saved on the calling thread, with no worker running.
void ScoreKeeper::saveHere(HighScoreTable& table, const ScoreNotice& tell) {
    std::optional<HighScoreTable> written;
    const ScoreFileReport report = file_.saveWins(unsaved_, written, tell);
    if (report.ok) {
        unsaved_.clear();
    }
    if (written) {
        table = *written;
    }
    if (!report.message.empty() && tell) {
        tell(report.message);
    }
}

void ScoreKeeper::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return saveDue_ || stopping_; });
        if (!saveDue_) {
            return;
        }
        // Cleared under the same lock that covers the copy, so a win recorded during the save sets
        // it again and brings another round.
        saveDue_ = false;
        saving_ = true;
        // A copy, because recordWin may add to unsaved_ while the save runs. The lock is released
        // for that time: held, it would block recordWin and poll, and the lambda below would lock
        // a mutex its own thread already owns.
        const std::vector<ScoreWin> wins = unsaved_;
        lock.unlock();
        std::optional<HighScoreTable> written;
        const ScoreFileReport report =
            file_.saveWins(wins, written, [this](const std::string& message) {
                const std::lock_guard<std::mutex> told(mutex_);
                messages_.push_back(message);
            });
        lock.lock();
        saving_ = false;
        // With two wins copied and a third recorded meanwhile, the first two are erased. A failure
        // erases nothing and makes no new round due, so the wins wait for the next win or for
        // finish.
        if (report.ok) {
            // Wins recorded while this save ran come after its own and stay for the next one.
            unsaved_.erase(unsaved_.begin(),
                           unsaved_.begin() + static_cast<std::ptrdiff_t>(wins.size()));
        }
        if (written) {
            written_ = std::move(written);
        }
        if (!report.message.empty()) {
            messages_.push_back(report.message);
        }
    }
}

bool ScoreKeeper::poll(HighScoreTable& table, const ScoreNotice& tell) {
    std::vector<std::string> messages;
    bool replaced = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (messages_.empty() && !written_) {
            return false;
        }
        // Taken out under the lock but told after its release, so a slow tell does not hold up the
        // worker.
        messages.swap(messages_);
        if (written_) {
            table = *written_;
            written_.reset();
            // The worker erases saved wins and sets written_ under one lock, so unsaved_ holds
            // just the wins missing from that table.
            for (const ScoreWin& win : unsaved_) {
                insertScore(table, win.game, win.name, win.time);
            }
            replaced = true;
        }
    }
    for (const std::string& message : messages) {
        if (tell) {
            tell(message);
        }
    }
    return replaced;
}

bool ScoreKeeper::busy() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return saving_ || saveDue_;
}

void ScoreKeeper::finish(HighScoreTable& table, const ScoreNotice& tell) {
    poll(table, tell);
    if (busy() && tell) {
        tell(file_.path().string() +
             ": the last win is still being saved; the game ends when the save is done");
    }
    stopWorker();
    // Picks up what the worker left while it was ending. After the join, unsaved_ can be read
    // without the lock.
    poll(table, tell);
    if (unsaved_.empty()) {
        return;
    }
    const std::size_t count = unsaved_.size();
    if (tell) {
        tell(file_.path().string() + ": trying once more to save " +
             (count == 1 ? std::string("the win") : std::to_string(count) + " wins") +
             " not yet saved before the game ends");
    }
    saveHere(table, tell);
    if (!unsaved_.empty() && tell) {
        tell(file_.path().string() + ": " +
             (count == 1 ? std::string("a win was") : std::to_string(count) + " wins were") +
             " not saved");
    }
}

// Lets the worker end its save under way, and any that is due, then ends it.
void ScoreKeeper::stopWorker() {
    if (!worker_.joinable()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that the worker cannot miss the wake between testing its
        // condition and starting to wait.
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

} // namespace plix
