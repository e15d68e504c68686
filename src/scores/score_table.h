#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace plix {

constexpr int ScoreGames = 4;
constexpr int ScorePlaces = 10;            // place 0 is the best
constexpr std::size_t ScoreTextSize = 255; // bytes a name or a time can hold

// One result, laid out exactly as its 512 bytes in the score file: a length byte and 255 bytes
// of Windows-1250 text for the name, then the same for the time ("mm:ss"). The bytes after each
// text mean nothing but are kept as they are, so a file read and written again is unchanged.
struct ScoreEntry {
    std::uint8_t nameLength = 0;
    std::array<char, ScoreTextSize> nameBytes{};
    std::uint8_t timeLength = 0;
    std::array<char, ScoreTextSize> timeBytes{};

    std::string_view name() const { return {nameBytes.data(), nameLength}; }
    std::string_view time() const { return {timeBytes.data(), timeLength}; }

    bool operator==(const ScoreEntry&) const = default; // every byte, significant or not
};

static_assert(sizeof(ScoreEntry) == 512);
static_assert(offsetof(ScoreEntry, timeLength) == 256);

// The ten best results of each game, best first, in memory exactly as in the file: the entry of
// game g and place r starts at byte g * 5120 + r * 512. A new table has every text empty.
class HighScoreTable {
public:
    // game 0 ... 3, place 0 ... 9.
    ScoreEntry& entry(int game, int place) { return entries_[index(game, place)]; }
    const ScoreEntry& entry(int game, int place) const { return entries_[index(game, place)]; }

    std::string_view name(int game, int place) const { return entry(game, place).name(); }
    std::string_view time(int game, int place) const { return entry(game, place).time(); }

    bool operator==(const HighScoreTable&) const = default;

private:
    static std::size_t index(int game, int place);

    std::array<ScoreEntry, ScoreGames * ScorePlaces> entries_{};
};

constexpr std::size_t ScoreTableSize = 20480;
static_assert(sizeof(HighScoreTable) == ScoreTableSize);

// The table a player starts with: every game lists "Anonymous" ten times, at 02:00, 04:00, ...
// 20:00.
HighScoreTable defaultScoreTable();

// The default entry of one place (the same in every game).
ScoreEntry defaultScoreEntry(int place);

// Enters a result into the list of `game` before the first entry it beats: a smaller time, or
// the same time and a smaller name. Texts compare byte by byte as unsigned values (a prefix is
// smaller), and each is cut to its first 255 bytes. The last entry drops out. Returns the place
// taken, or nothing when the result is slower than all ten and the table is unchanged.
std::optional<int> insertScore(HighScoreTable& table, int game, std::string_view name,
                               std::string_view time);

} // namespace plix
