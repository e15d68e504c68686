#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace plix {

constexpr int StatisticsGames = 4;

// A won deal of the day: its time in seconds, the presses it took and its par (none when the par
// was not known).
struct DailyResult {
    int seconds = 0;
    int presses = 0;
    std::optional<int> par;
    bool operator==(const DailyResult&) const = default;
};

// One game's statistics. The counts are totals; a save adds the totals of this game's changes to
// those in the file, so the same type holds both.
struct GameStatistics {
    std::int64_t played = 0; // deals won, and deals left for another after a press
    std::int64_t won = 0;
    std::optional<int> bestSeconds;
    // Over the won deals whose par was known: their presses over par, added up, and how many.
    std::int64_t overParTotal = 0;
    std::int64_t overParWins = 0;
    std::optional<int> bestOverPar;
    // The results of the day's deal, by day (days since 1970-01-01 in the player's calendar); only
    // a day's first win is kept.
    std::map<std::int64_t, DailyResult> daily;
    bool operator==(const GameStatistics&) const = default;
};

struct Statistics {
    std::array<GameStatistics, StatisticsGames> games{};
    bool operator==(const Statistics&) const = default;
    bool empty() const { return *this == Statistics{}; }
};

// A deal left for another after at least one press.
void countPlayed(GameStatistics& game);
// A won deal; with day, it was that day's deal of the day.
void countWin(GameStatistics& game, int seconds, int presses, std::optional<int> par,
              std::optional<std::int64_t> day);

// Adds the changes into total: the counts summed, the bests the better of the two, and each day's
// result where total has none for that day.
void addStatistics(Statistics& total, const Statistics& changes);

// The days with the day's deal won in a row: the run that ends today, or yesterday while today's
// is still to be won, and the longest run there has been.
struct Streaks {
    int current = 0;
    int longest = 0;
};
Streaks streaks(const GameStatistics& game, std::int64_t today);

// The average presses over par, in tenths (rounded), or none before a win whose par was known.
std::optional<std::int64_t> averageOverParTenths(const GameStatistics& game);

// The file's text: a first line naming it, a line for each game, a line for each day's result.
std::string statisticsText(const Statistics& statistics);

// Reads the text back; on a text that is not statistics of this game or holds a line no save
// writes, returns nothing with the reason.
std::optional<Statistics> readStatistics(std::string_view text, std::string& reason);

} // namespace plix
