/*
 * Checks the starting score table and how a new result enters it. Each insertion case starts from
 * a fresh default table and compares the changed table with an untouched copy, so cases can't
 * affect one another. Besides the new entry, the checks cover the rows that shift and the other
 * games' lists.
 */
#include "scores/score_table.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace plix {
namespace {

TEST(HighScoreTable, DefaultListsAnonymousEveryTwoMinutes) {
    const HighScoreTable table = defaultScoreTable();
    for (int game = 0; game < ScoreGames; ++game) {
        for (int place = 0; place < ScorePlaces; ++place) {
            char time[8];
            std::snprintf(time, sizeof time, "%02d:00", 2 * (place + 1));
            EXPECT_EQ(table.name(game, place), "Anonymous") << game << "/" << place;
            EXPECT_EQ(table.time(game, place), time) << game << "/" << place;
        }
    }
}

struct InsertCase {
    const char* label;
    std::string name;
    std::string time;
    // Zero-based; nullopt means the result doesn't make the list and the table must stay
    // unchanged.
    std::optional<int> place;
};

TEST(InsertScore, PlacesAResultByTimeThenNameAndMovesTheRestDown) {
    const std::string longName = std::string(255, 'a') + std::string(45, 'b');
    // On equal times the smaller name goes first, and a full tie goes below the entry already
    // there. Bytes compare as unsigned: a signed 0xC1 would be negative and sort before
    // "Anonymous". That literal is split because the d after \xC1 would be read as another hex
    // digit.
    const InsertCase cases[] = {
        {"faster than all", "Kati", "01:59", 0},
        {"same time, name sorts after", "Zoli", "02:00", 1},
        {"same time, name sorts before", "Adam", "02:00", 0},
        {"same time, a prefix of the name", "Anon", "02:00", 0},
        {"same time and name", "Anonymous", "02:00", 1},
        {"accented letters sort after ASCII",
         "\xC1"
         "d\xE1m",
         "02:00", 1},
        {"between two", "Kati", "05:30", 2},
        {"empty name", "", "03:00", 1},
        {"ten characters, last place", "Tenletters", "19:59", 9},
        {"300 bytes", longName, "01:00", 0},
        {"slower than all", "Lassu", "20:01", std::nullopt},
        {"as slow as the last", "Zoli", "20:00", std::nullopt},
    };
    constexpr int Game = 2;
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.label);
        const HighScoreTable before = defaultScoreTable();
        HighScoreTable table = before;
        const std::optional<int> place = insertScore(table, Game, c.name, c.time);
        ASSERT_EQ(place, c.place);
        if (!place) {
            EXPECT_TRUE(table == before);
            continue;
        }
        EXPECT_EQ(table.name(Game, *place), c.name.substr(0, 255));
        EXPECT_EQ(table.time(Game, *place), c.time);
        for (int r = 0; r < ScorePlaces; ++r) {
            if (r != *place) {
                // Rows below the new one come from one place higher: with 05:30 at place 2, row 3
                // holds the old row 2 (06:00), and the old last row drops out.
                const int from = r < *place ? r : r - 1;
                EXPECT_TRUE(table.entry(Game, r) == before.entry(Game, from)) << "place " << r;
            }
        }
        for (int game = 0; game < ScoreGames; ++game) {
            for (int r = 0; game != Game && r < ScorePlaces; ++r) {
                EXPECT_TRUE(table.entry(game, r) == before.entry(game, r)) << game << "/" << r;
            }
        }
    }
}

} // namespace
} // namespace plix
