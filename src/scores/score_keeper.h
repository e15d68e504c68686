#pragma once

#include "scores/score_file.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace plix {

// Keeps the game's table of high scores and saves its wins to the score file. A save may wait
// for another game's save as long as that one takes, so in the window it runs on a thread of its
// own: the table shows a win at once, and the file's table (with other games' records) comes in
// when the save ends. A save that fails keeps its wins for the next one.
class ScoreKeeper {
public:
    // Saves on a thread of its own when `inBackground`, else within recordWin.
    ScoreKeeper(std::filesystem::path path, bool inBackground);
    ScoreKeeper(const ScoreKeeper&) = delete;
    ScoreKeeper& operator=(const ScoreKeeper&) = delete;
    // Waits for a save under way: call finish first to tell the player about it.
    ~ScoreKeeper();

    // Fills `table` from the file, once at start.
    ScoreFileReport load(HighScoreTable& table);

    // Enters the win into `table` and saves every win not yet saved. Lines for the player go to
    // `tell`: here, or from poll when the save runs on its own thread.
    void recordWin(HighScoreTable& table, int game, std::string_view name, std::string_view time,
                   const ScoreNotice& tell);

    // Tells what the saves have to say since the last call and, when one has ended, makes `table`
    // the table it wrote with the wins since entered. Returns whether `table` was replaced.
    bool poll(HighScoreTable& table, const ScoreNotice& tell);

    // Whether a save is under way or due.
    bool busy() const;

    // Before the program ends: waits for the save under way (saying so when it waits for another
    // game) and tries once more to save wins whose save failed, so no win is lost unsaid.
    void finish(HighScoreTable& table, const ScoreNotice& tell);

private:
    void work();
    void saveHere(HighScoreTable& table, const ScoreNotice& tell);
    void stopWorker();

    ScoreFile file_; // used by the worker alone once it runs
    const bool inBackground_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<ScoreWin> unsaved_; // oldest first
    std::vector<std::string> messages_;
    std::optional<HighScoreTable> written_; // by the last save, not yet taken by poll
    bool saveDue_ = false;
    bool saving_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace plix
