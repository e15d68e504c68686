/*
 * Turns a day number into three things: a printable date, a seed for each game, and the layout
 * that seed deals. The caller gets the day from dayOf, and dealDaily feeds it through dailySeed
 * into newGame on a copy of the puzzle. Only the layout then comes back, so the caller's own
 * difficulty and dealing stream survive.
 */
#include "puzzle/daily_deal.h"

#include <cmath>

namespace plix {

namespace {

// The finalising mix of splitmix64: every bit of the input reaches every bit of the output.
std::uint64_t splitMix64(std::uint64_t x) {
    // Without this addition an input of 0, day 0 of the first game, would mix to 0.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The proleptic Gregorian date of a day count from 1970-01-01 (Howard Hinnant's algorithm).
CivilDate civilFromDays(std::int64_t days) {
    // Counts from 0000-03-01 instead, so a leap day ends its year. Day 0 becomes 719468: era 4,
    // year 369 of it, day 306, which is 1 January 1970.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2);
    return {year, month, day};
}

} // namespace

DayNumber dayOf(double localDays) {
    // Floor, not truncation: -0.5 belongs to day -1, not day 0.
    return static_cast<DayNumber>(std::floor(localDays));
}

DayText dayText(DayNumber day) {
    const CivilDate date = civilFromDays(day);
    const auto year = static_cast<unsigned>(date.year < 0      ? 0
                                            : date.year > 9999 ? 9999
                                                               : date.year);
    const auto digit = [](unsigned value) { return static_cast<char>('0' + value % 10); };
    return DayText{digit(year / 1000),
                   digit(year / 100),
                   digit(year / 10),
                   digit(year),
                   '-',
                   digit(date.month / 10),
                   digit(date.month),
                   '-',
                   digit(date.day / 10),
                   digit(date.day),
                   '\0'};
}

std::int64_t dailySeed(Game game, DayNumber day) {
    // Four consecutive inputs per day, so no two games or days share one; day 1 of Gamma gives 6.
    const auto input = static_cast<std::uint64_t>(day) * GameCount + index(game);
    return static_cast<std::int64_t>(splitMix64(input));
}

void dealDaily(Puzzle& puzzle, DayNumber day) {
    const std::int64_t streamSeed = puzzle.lastDeal ? puzzle.lastDeal->seed : 0;
    const Difficulty chosen = puzzle.difficulty;
    puzzle.difficulty = Difficulty::Normal;
    Puzzle dealer = puzzle;
    dealer.lastDeal.reset();
    newGame(dealer, dailySeed(puzzle.currentGame, day));
    puzzle.difficulty = chosen;
    puzzle.buttonState = dealer.buttonState;
    puzzle.buttonLink = dealer.buttonLink;
    puzzle.signOfButton = dealer.signOfButton;
    // Keeps the stream's seed, not the daily one, so the next newGame continues from it.
    puzzle.lastDeal = Deal{streamSeed, puzzle.buttonState, Difficulty::Normal, DealOrigin::Daily};
}

} // namespace plix
