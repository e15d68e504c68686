#pragma once

#include "puzzle/puzzle.h"

#include <array>
#include <cstdint>

namespace plix {

// A calendar day: days since 1970-01-01 in the player's own calendar.
using DayNumber = std::int64_t;

// The day a local time falls on (local days since 1970-01-01, with the time as a fraction).
DayNumber dayOf(double localDays);

// "YYYY-MM-DD", the proleptic Gregorian calendar's date of the day, years 0000 ... 9999.
using DayText = std::array<char, 11>; // ten characters and a terminating zero
DayText dayText(DayNumber day);

// The day's deal of a game comes from the date alone, so every player gets the same one on the
// same day. Its seed is the splitmix64 mixing function of day · 4 + game number, taken as a
// signed number; the layout is then drawn from that seed as a normal deal draws its own.
std::int64_t dailySeed(Game game, DayNumber day);

// Lays out the current game's deal of the day at normal difficulty, marked as the daily deal. The
// dealing stream of newGame goes on from where it was: the next deal is dealt as if the daily deal
// had not come between.
void dealDaily(Puzzle& puzzle, DayNumber day);

} // namespace plix
