#pragma once

#include "scores/statistics.h"

#include <filesystem>
#include <optional>
#include <string>

namespace plix {

// The statistics file, beside the score file.
constexpr const char* StatisticsFileName = "plixstat.dat";

// The statistics file at one path, shared with any other game running in the same folder, kept
// as the score file is: a save holds the lock beside it ("<name>.lock") while it reads the file as
// it is now, adds this game's changes and writes the result into a new file that is flushed and
// renamed over the old one, so two games saving at once both count. A damaged or foreign file is
// kept as "<name>.bad" (or "<name>.bad.1", ...) as the next save replaces it; a file that cannot
// be read is left alone and every save fails until it can be read. A file that is not a regular
// file (such as /dev/null) switches the keeping off.
class StatisticsFile {
public:
    explicit StatisticsFile(std::filesystem::path path) : path_(std::move(path)) {}

    // Reads the file into `statistics` (nothing counted when it is missing). Returns a line for
    // standard error when the file is damaged, cannot be read or is not a regular file.
    std::string load(Statistics& statistics);

    enum class Saved { Written, Busy, Failed };
    // Adds `changes` to the file as it is now and replaces it; `written` becomes what it holds
    // then. With nothing to add, only reads it. Without wait, a save that finds another game's
    // under way leaves everything as it is and says Busy. `message` gets a line for standard
    // error, or nothing.
    Saved save(const Statistics& changes, Statistics& written, std::string& message, bool wait);

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path announcedKeep_; // where the load said a damaged file would be kept
    bool switchedOff_ = false;
};

// The statistics of this game as shown, and the changes since they were last saved.
class StatisticsKeeper {
public:
    // Without a file the statistics count this run alone.
    explicit StatisticsKeeper(std::optional<std::filesystem::path> file);

    // Reads the file, once at start; returns what to tell the player, or nothing.
    std::string load();
    void countPlayed(int game);
    void countWin(int game, int seconds, int presses, std::optional<int> par,
                  std::optional<std::int64_t> day);
    // Saves the changes not yet saved (and reads what other games saved). Without wait a save
    // that would wait for another game's leaves its changes for the next one. Returns what to
    // tell the player, each cause once.
    std::string save(bool wait);

    const Statistics& shown() const { return shown_; }

private:
    std::optional<StatisticsFile> file_;
    Statistics shown_;
    Statistics unsaved_;
    std::string lastTold_;
};

} // namespace plix
