#pragma once

#include "puzzle/puzzle.h"

#include <array>
#include <string_view>

namespace plix {

// The texts of the chosen difficulty, the day's deal and the records' rule, in Windows-1250 bytes,
// by language (Hungarian, English, German).
struct DealTexts {
    // The game selection's choice and the band's note, by difficulty: easy, normal, hard.
    std::array<std::string_view, DifficultyCount> difficulty;
    // The band's note on the day's deal.
    std::string_view daily;
    // The share line after a win of the day's deal: the game's name, the date and the time are
    // put in front of it; two %d, the presses, then the par.
    std::string_view sharePresses;
    // The win panel's share item, and what it says once the line is on the clipboard.
    std::string_view share;
    std::string_view copied;
    // The high-score list's note, two lines: which wins enter the list.
    std::array<std::string_view, 2> recordsRule;
};

constexpr std::array<DealTexts, 3> DealTextsByLanguage = {{
    {{"k\xF6nny\xFB", "norm\xE1l", "neh\xE9z"},
     "napi",
     "%d l\xE9p\xE9s (par %d)",
     "Megoszt\xE1s",
     "M\xE1solva",
     {"Csak a norm\xE1l, v\xE9letlen oszt\xE1s sz\xE1m\xEDt;",
      "k\xF6nny\xFB, neh\xE9z, napi \xE9s k\xF3"
      "dolt nem."}},
    {{"easy", "normal", "hard"},
     "daily",
     "%d presses (par %d)",
     "Share",
     "Copied",
     {"Only normal random deals are listed;", "easy, hard, daily and coded ones are not."}},
    {{"leicht", "normal", "schwer"},
     "Tagesspiel",
     "%d-mal gedr\xFC"
     "ckt (Par %d)",
     "Teilen",
     "Kopiert",
     {"Nur normale, zuf\xE4llige Spiele z\xE4hlen;",
      "leichte, schwere, Tages- und Code-Spiele nicht."}},
}};

} // namespace plix
