/*
 * Builds the default lists of results and enters new ones in order of time, then name. insertScore
 * finds the place with goesBefore, moves the entries from there down by one and writes the texts
 * with storeText. The lists start full, so a result has to beat an entry to get in.
 */
#include "scores/score_table.h"

#include <algorithm>
#include <cassert>

namespace plix {

namespace {

constexpr std::string_view DefaultName = "Anonymous";
constexpr std::array<std::string_view, ScorePlaces> DefaultTimes = {
    "02:00", "04:00", "06:00", "08:00", "10:00", "12:00", "14:00", "16:00", "18:00", "20:00"};

// Stores the text's first 255 bytes and its length; the bytes after it stay as they were.
void storeText(std::string_view text, std::uint8_t& length,
               std::array<char, ScoreTextSize>& bytes) {
    const std::size_t kept = std::min(text.size(), ScoreTextSize);
    std::copy_n(text.data(), kept, bytes.data());
    length = static_cast<std::uint8_t>(kept);
}

// std::string_view compares char by char as unsigned values, so "Á" (0xC1) sorts after "Z".
bool goesBefore(std::string_view name, std::string_view time, const ScoreEntry& entry) {
    // Times compare as text, which matches their real order while both have two-digit minutes:
    // "09:59" comes before "10:00".
    if (time != entry.time()) {
        return time < entry.time();
    }
    return name < entry.name();
}

} // namespace

std::size_t HighScoreTable::index(int game, int place) {
    assert(game >= 0 && game < ScoreGames && place >= 0 && place < ScorePlaces);
    // Game 2 and place 3 give 23, which is byte 11776 of the table. Builds with NDEBUG drop the
    // assert, so callers must keep to the ranges themselves.
    return static_cast<std::size_t>(game * ScorePlaces + place);
}

ScoreEntry defaultScoreEntry(int place) {
    ScoreEntry entry;
    storeText(DefaultName, entry.nameLength, entry.nameBytes);
    storeText(DefaultTimes[static_cast<std::size_t>(place)], entry.timeLength, entry.timeBytes);
    return entry;
}

HighScoreTable defaultScoreTable() {
    HighScoreTable table;
    for (int game = 0; game < ScoreGames; ++game) {
        for (int place = 0; place < ScorePlaces; ++place) {
            table.entry(game, place) = defaultScoreEntry(place);
        }
    }
    return table;
}

std::optional<int> insertScore(HighScoreTable& table, int game, std::string_view name,
                               std::string_view time) {
    for (int place = 0; place < ScorePlaces; ++place) {
        // A full tie does not beat the entry, so the newcomer goes below it.
        if (!goesBefore(name, time, table.entry(game, place))) {
            continue;
        }
        // Working from the bottom up copies an entry before it is overwritten: for place 7, 8 goes
        // to 9, then 7 to 8. name and time must not be views into this list, whose bytes change
        // here before they are stored.
        for (int below = ScorePlaces - 1; below > place; --below) {
            table.entry(game, below) = table.entry(game, below - 1);
        }
        ScoreEntry& entry = table.entry(game, place);
        storeText(name, entry.nameLength, entry.nameBytes);
        storeText(time, entry.timeLength, entry.timeBytes);
        return place;
    }
    return std::nullopt;
}

} // namespace plix
