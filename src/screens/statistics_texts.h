#pragma once

#include <array>
#include <string_view>

namespace plix {

// The statistics screen's texts in Windows-1250 bytes, by language (Hungarian, English, German).
struct StatisticsTexts {
    // The high-score list's item that opens the statistics, and the statistics' title.
    std::string_view item;
    std::string_view title;
    // The table's rows, top to bottom: played, won, best time, best and average presses over par,
    // the current and the longest streak of days with the day's deal won.
    std::array<std::string_view, 7> rows;
    // Below the table: what a streak is.
    std::string_view streakNote;
    char decimalPoint;
};

constexpr std::array<StatisticsTexts, 3> StatisticsTextsByLanguage = {{
    {"Statisztika",
     "Statisztika",
     {"J\xE1tszott", "Nyert", "Legjobb id\xF5", "Legjobb par felett", "\xC1tlag par felett",
      "Napi sorozat", "Leghosszabb sorozat"},
     "Sorozat: egym\xE1st k\xF6vet\xF5 napok megnyert napi j\xE1t\xE9kkal.",
     ','},
    {"Statistics",
     "Statistics",
     {"Played", "Won", "Best time", "Best over par", "Average over par", "Daily streak",
      "Longest streak"},
     "Streaks: days in a row with the daily deal won.",
     '.'},
    {"Statistik",
     "Statistik",
     {"Gespielt", "Gewonnen", "Bestzeit",
      "Bestes \xFC"
      "ber Par",
      "Schnitt \xFC"
      "ber Par",
      "Tagesserie", "L\xE4ngste Serie"},
     "Serien: Tage in Folge mit gewonnenem Tagesspiel.",
     ','},
}};

} // namespace plix
