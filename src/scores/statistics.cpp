/*
 * Counts games and wins, keeps best values and daily results, and turns these figures into lines
 * of text and back. countPlayed and countWin update one game, addStatistics merges one set into
 * another, and streaks and averageOverParTenths derive their results without storing them.
 * statisticsText and readStatistics have to agree on the order of the fields. The reader also
 * checks a game's figures against each other and refuses the whole text at the first line that
 * does not fit.
 */
#include "scores/statistics.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace plix {
namespace {

constexpr std::string_view FirstLine = "PLIX statistics 1";
constexpr std::string_view NoValue = "-";
// No time shown by the clock, no count of presses and no day a calendar gives is beyond this.
constexpr std::int64_t Largest = 1'000'000'000'000;

// from_chars accepts no leading space or plus sign and reports a value too large for Number.
// Comparing end with the end of the text makes "12x" fail as well.
template <typename Number> bool readNumber(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool readCount(std::string_view text, std::int64_t& count) {
    // The upper limit leaves room for later arithmetic: averageOverParTenths multiplies a total by
    // ten, which for one just read stays within 10,000,000,000,000, far inside 64 bits.
    return readNumber(text, count) && count >= 0 && count <= Largest;
}

bool readOptional(std::string_view text, std::optional<int>& value, int lowest) {
    if (text == NoValue) {
        value.reset();
        return true;
    }
    int number = 0;
    if (!readNumber(text, number) || number < lowest) {
        return false;
    }
    value = number;
    return true;
}

std::string optionalText(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string(NoValue);
}

// The parts are views into line, so they last no longer than its text. Two spaces in a row give an
// empty part, which fails as a number, while one trailing space adds nothing.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> parts;
    while (!line.empty()) {
        const std::size_t space = line.find(' ');
        parts.push_back(line.substr(0, space));
        line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    }
    return parts;
}

void keepBetter(std::optional<int>& best, std::optional<int> candidate) {
    if (candidate && (!best || *candidate < *best)) {
        best = candidate;
    }
}

// The size test comes first because the others index parts. "game 0 5 2 90 6 2 1" passes: five
// played, two won, best 90 seconds, 6 over par in two wins, best 1. A best value has to be present
// exactly when its count of wins is above zero. A refused line may leave game half filled;
// readStatistics then discards everything.
bool readGameLine(const std::vector<std::string_view>& parts, GameStatistics& game) {
    return parts.size() == 8 && readCount(parts[2], game.played) && readCount(parts[3], game.won) &&
           readOptional(parts[4], game.bestSeconds, 0) && readCount(parts[5], game.overParTotal) &&
           readCount(parts[6], game.overParWins) && readOptional(parts[7], game.bestOverPar, 0) &&
           game.won <= game.played && game.overParWins <= game.won &&
           (game.won > 0) == game.bestSeconds.has_value() &&
           (game.overParWins > 0) == game.bestOverPar.has_value();
}

bool readDailyLine(const std::vector<std::string_view>& parts, std::int64_t& day,
                   DailyResult& result) {
    return parts.size() == 6 && readNumber(parts[2], day) && day >= -Largest && day <= Largest &&
           readNumber(parts[3], result.seconds) && result.seconds >= 0 &&
           readNumber(parts[4], result.presses) && result.presses >= 0 &&
           readOptional(parts[5], result.par, 0);
}

} // namespace

void countPlayed(GameStatistics& game) {
    ++game.played;
}

// Counts the game as played too, so countPlayed must not be called for the same game.
void countWin(GameStatistics& game, int seconds, int presses, std::optional<int> par,
              std::optional<std::int64_t> day) {
    ++game.played;
    ++game.won;
    keepBetter(game.bestSeconds, seconds);
    if (par) {
        // Fewer presses than par count as 0: a win with 10 presses at par 12 adds nothing to the
        // total but still counts in overParWins.
        const int overPar = std::max(0, presses - *par);
        game.overParTotal += overPar;
        ++game.overParWins;
        keepBetter(game.bestOverPar, overPar);
    }
    if (day) {
        game.daily.try_emplace(*day, DailyResult{seconds, presses, par});
    }
}

// The counts are summed, so changes must hold only what total does not have yet; adding the same
// set twice would double them.
void addStatistics(Statistics& total, const Statistics& changes) {
    for (std::size_t g = 0; g < total.games.size(); ++g) {
        GameStatistics& into = total.games[g];
        const GameStatistics& from = changes.games[g];
        into.played += from.played;
        into.won += from.won;
        keepBetter(into.bestSeconds, from.bestSeconds);
        into.overParTotal += from.overParTotal;
        into.overParWins += from.overParWins;
        keepBetter(into.bestOverPar, from.bestOverPar);
        for (const auto& [day, result] : from.daily) {
            into.daily.try_emplace(day, result); // the day's first win stays
        }
    }
}

Streaks streaks(const GameStatistics& game, std::int64_t today) {
    Streaks found;
    int run = 0;
    std::optional<std::int64_t> previous;
    for (const auto& entry : game.daily) {
        const std::int64_t day = entry.first;
        // Relies on daily giving its days in ascending order. Days 5, 6, 7, 9 and 10 give runs of
        // 1, 2, 3, 1 and 2, so longest is 3. With today as 11, current is 2, taken at day 10.
        run = previous && day == *previous + 1 ? run + 1 : 1;
        previous = day;
        found.longest = std::max(found.longest, run);
        // A run still counts while it reaches yesterday: today's deal may yet be won.
        if (day == today || (day == today - 1 && !game.daily.contains(today))) {
            found.current = run;
        }
    }
    return found;
}

std::optional<std::int64_t> averageOverParTenths(const GameStatistics& game) {
    if (game.overParWins == 0) {
        return std::nullopt;
    }
    // Adding half the divisor rounds to the nearest tenth: 5 over par in 3 wins gives 51 / 3 = 17,
    // which means 1.7.
    return (game.overParTotal * 10 + game.overParWins / 2) / game.overParWins;
}

std::string statisticsText(const Statistics& statistics) {
    std::string text(FirstLine);
    text += '\n';
    for (std::size_t g = 0; g < statistics.games.size(); ++g) {
        const GameStatistics& game = statistics.games[g];
        text += "game " + std::to_string(g) + " " + std::to_string(game.played) + " " +
                std::to_string(game.won) + " " + optionalText(game.bestSeconds) + " " +
                std::to_string(game.overParTotal) + " " + std::to_string(game.overParWins) + " " +
                optionalText(game.bestOverPar) + "\n";
    }
    for (std::size_t g = 0; g < statistics.games.size(); ++g) {
        for (const auto& [day, result] : statistics.games[g].daily) {
            text += "daily " + std::to_string(g) + " " + std::to_string(day) + " " +
                    std::to_string(result.seconds) + " " + std::to_string(result.presses) + " " +
                    optionalText(result.par) + "\n";
        }
    }
    return text;
}

std::optional<Statistics> readStatistics(std::string_view text, std::string& reason) {
    const std::size_t firstEnd = text.find('\n');
    if (text.substr(0, firstEnd) != FirstLine) {
        reason = "it is not a statistics file of this game";
        return std::nullopt;
    }
    Statistics statistics;
    // Marks the games already read, since a second line for the same game is refused. A game
    // without a line is accepted and keeps its starting figures.
    std::array<bool, StatisticsGames> gameRead{};
    text = firstEnd == std::string_view::npos ? std::string_view{} : text.substr(firstEnd + 1);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty()) {
            continue;
        }
        const std::vector<std::string_view> parts = fields(line);
        int g = -1;
        bool read = parts.size() > 1 && readNumber(parts[1], g) && g >= 0 && g < StatisticsGames;
        if (read && parts[0] == "game") {
            const auto slot = static_cast<std::size_t>(g);
            read = !gameRead[slot] && readGameLine(parts, statistics.games[slot]);
            gameRead[slot] = true;
        } else if (read && parts[0] == "daily") {
            std::int64_t day = 0;
            DailyResult result;
            // A second line for the same game and day is refused here, unlike in countWin, where
            // the first result quietly stays.
            read =
                readDailyLine(parts, day, result) &&
                statistics.games[static_cast<std::size_t>(g)].daily.try_emplace(day, result).second;
        } else {
            read = false;
        }
        if (!read) {
            reason = "its line \"" + std::string(line.substr(0, 40)) + "\" cannot be read";
            return std::nullopt;
        }
    }
    return statistics;
}

} // namespace plix
