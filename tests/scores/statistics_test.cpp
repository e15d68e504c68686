/*
 * Checks how wins and abandoned deals are counted, merged, written as text and kept in a file that
 * several processes may save to. The first tests work on plain values: events go through countWin
 * and countPlayed, and the totals, averages and streaks are read back. The later ones give a
 * StatisticsKeeper a path in a temporary folder and follow the order load, count, save. What
 * reached the disk is judged by loading a second keeper from the same path, since the first one
 * also shows changes it has not saved yet.
 */
#include "scores/file_discipline.h"
#include "scores/statistics_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace plix {
namespace {

namespace fs = std::filesystem;

// Days since 1970-01-01.
constexpr std::int64_t Nov29 = 20786, Nov30 = 20787, Dec1 = 20788, Dec2 = 20789;
// Neighbouring days differ by exactly one, whatever month or year they fall in, so a streak is a
// run of consecutive numbers. Dec2 (20789) and Dec31 (20818) are far apart on purpose, which makes
// them part of different runs.
constexpr std::int64_t Dec31 = 20818, Jan1 = 20819, Jan2 = 20820;
constexpr std::int64_t Feb28 = 21242, Feb29 = 21243, Mar1 = 21244; // 2028, a leap year

TEST(Statistics, CountsWinsAndDealsLeftForAnother) {
    struct Event {
        bool won;
        int seconds, presses;
        std::optional<int> par;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::int64_t played, won;
        std::optional<int> bestSeconds, bestOverPar;
        std::optional<std::int64_t> averageTenths;
    };
    // The average is in tenths and covers the wins whose par is known. With three wins at 9-6, 7-6
    // and 6-6 over par, the total is 4, and 40 / 3 is cut to 13. In the last case the win without
    // a par is left out of the divisor as well: 2 over par in one win gives 20, not 10. The best
    // time and the best over par may come from different wins, as 70 seconds and 0 do here.
    const Case cases[] = {
        {"nothing yet", {}, 0, 0, {}, {}, {}},
        {"only left", {{false, 0, 0, {}}, {false, 0, 0, {}}}, 2, 0, {}, {}, {}},
        {"a win at par", {{true, 83, 5, 5}}, 1, 1, 83, 0, 0},
        {"wins and a left deal",
         {{true, 90, 9, 6}, {false, 0, 0, {}}, {true, 70, 7, 6}, {true, 200, 6, 6}},
         4,
         3,
         70,
         0,
         13},
        {"a win whose par was not known counts but not over par",
         {{true, 50, 12, {}}, {true, 60, 8, 6}},
         2,
         2,
         50,
         2,
         20},
    };
    for (const Case& c : cases) {
        GameStatistics game;
        for (const Event& event : c.events) {
            if (event.won) {
                countWin(game, event.seconds, event.presses, event.par, std::nullopt);
            } else {
                // A deal left unfinished raises played alone, while countWin raises both played
                // and won, so a win must not be passed to countPlayed too.
                countPlayed(game);
            }
        }
        EXPECT_EQ(game.played, c.played) << c.name;
        EXPECT_EQ(game.won, c.won) << c.name;
        EXPECT_EQ(game.bestSeconds, c.bestSeconds) << c.name;
        EXPECT_EQ(game.bestOverPar, c.bestOverPar) << c.name;
        EXPECT_EQ(averageOverParTenths(game), c.averageTenths) << c.name;
    }
}

TEST(Statistics, KeepsADaysFirstWinOfItsDeal) {
    GameStatistics game;
    countWin(game, 100, 8, 5, Dec1);
    countWin(game, 40, 5, 5, Dec1); // the same day's deal played again
    countWin(game, 60, 6, 5, std::nullopt);
    EXPECT_EQ(game.won, 3);
    // The replay still counts as a win and may set the best time; it is just the entry under the
    // day that stays as first written, 100 seconds and all.
    EXPECT_EQ(game.bestSeconds, 40);
    ASSERT_EQ(game.daily.size(), 1u);
    EXPECT_EQ(game.daily.at(Dec1), (DailyResult{100, 8, 5}));
}

TEST(Statistics, StreaksRunOverMonthAndYearEndsAndBreakAtAGap) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> days;
        std::int64_t today;
        int current, longest;
    };
    // The current run may end today or yesterday, because today's deal can still be won; with the
    // last win two days back it is 0. The longest run ignores today: in the last case Nov29 to
    // Dec2 gives 4, though the run that reaches today has 2 days.
    const Case cases[] = {
        {"none", {}, Dec1, 0, 0},
        {"today alone", {Dec1}, Dec1, 1, 1},
        {"over a month's end", {Nov29, Nov30, Dec1}, Dec1, 3, 3},
        {"over a year's end", {Dec31, Jan1, Jan2}, Jan2, 3, 3},
        {"over a leap day", {Feb28, Feb29, Mar1}, Mar1, 3, 3},
        {"yesterday's run while today's is still to win", {Nov30, Dec1}, Dec2, 2, 2},
        {"broken by a day missed", {Nov29, Nov30, Dec2}, Dec2, 1, 2},
        {"over once a day passed unwon", {Nov29, Nov30}, Dec2, 0, 2},
        {"a longer run long ago", {Nov29, Nov30, Dec1, Dec2, Jan1, Jan2}, Jan2, 2, 4},
    };
    for (const Case& c : cases) {
        GameStatistics game;
        for (const std::int64_t day : c.days) {
            countWin(game, 60, 6, 5, day);
        }
        const Streaks found = streaks(game, c.today);
        EXPECT_EQ(found.current, c.current) << c.name;
        EXPECT_EQ(found.longest, c.longest) << c.name;
    }
}

TEST(Statistics, AddingChangesSumsCountsAndKeepsTheBetterBestsAndTheFirstDay) {
    Statistics total, changes;
    countWin(total.games[1], 80, 7, 5, Dec1);
    countPlayed(changes.games[1]);
    countWin(changes.games[1], 60, 9, 5, Dec1);
    countWin(changes.games[1], 90, 5, 5, Dec2);
    countWin(changes.games[3], 30, 4, 4, std::nullopt);
    // The first argument is the one added to, and it wins where both hold the same day. Played
    // becomes 1 + 3 and won 1 + 2, over par adds up to 2 + 4 + 0 = 6, and the bests are the lowest
    // of both sides: 60 seconds and 0 over par.
    addStatistics(total, changes);
    const GameStatistics& beta = total.games[1];
    EXPECT_EQ(beta.played, 4);
    EXPECT_EQ(beta.won, 3);
    EXPECT_EQ(beta.bestSeconds, 60);
    EXPECT_EQ(beta.bestOverPar, 0);
    EXPECT_EQ(beta.overParTotal, 6);
    EXPECT_EQ(beta.daily.at(Dec1).seconds, 80); // the file's was the first
    EXPECT_EQ(beta.daily.at(Dec2).seconds, 90);
    EXPECT_EQ(total.games[3].won, 1);
    EXPECT_EQ(total.games[0], GameStatistics{});
}

TEST(Statistics, TextReadsBackAndAnyOtherTextIsRefused) {
    Statistics statistics;
    countWin(statistics.games[0], 83, 7, 6, Dec1);
    // A win without a par leaves optional values empty, so the round trip covers absent fields as
    // well as numbers.
    countWin(statistics.games[2], 125, 9, std::nullopt, Nov30);
    countPlayed(statistics.games[3]);
    std::string reason;
    const std::optional<Statistics> read = readStatistics(statisticsText(statistics), reason);
    ASSERT_TRUE(read) << reason;
    EXPECT_EQ(*read, statistics);

    const std::string first = "PLIX statistics 1\n";
    // Reading is all or nothing: one bad line refuses the whole text. A second line for the same
    // game or for the same game's day is refused too, rather than added or allowed to replace the
    // earlier one.
    const char* const refused[] = {
        "",
        "PLIX game in progress 1\n",
        "PLIX statistics 2\ngame 0 1 1 60 0 1 0\n",
        "PLIX statistics 1\ngame 4 1 1 60 0 1 0\n",
        "PLIX statistics 1\ngame 0 1 2 60 0 1 0\n", // more won than played
        "PLIX statistics 1\ngame 0 1 1 - 0 0 -\n",  // a win without a best time
        "PLIX statistics 1\ngame 0 -1 0 - 0 0 -\n", // a count below zero
        "PLIX statistics 1\ngame 0 1 1 60 0 1\n",   // a field short
        "PLIX statistics 1\ngame 0 0 0 - 0 0 -\ngame 0 0 0 - 0 0 -\n",
        "PLIX statistics 1\ndaily 0 20788 60 6 5\ndaily 0 20788 70 6 5\n",
        "PLIX statistics 1\ndaily 0 20788 60 six 5\n",
        "PLIX statistics 1\nstreak 0 5\n",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(readStatistics(text, reason)) << text;
        EXPECT_FALSE(reason.empty()) << text;
    }
    // The header alone is valid, unlike the empty text above, which lacks it.
    EXPECT_TRUE(readStatistics(first, reason)) << "a file with nothing counted yet";
}

// Gives each test its own empty folder and removes it afterwards. The process id and the test's
// name keep test processes running side by side out of each other's files.
class StatisticsFileTest : public ::testing::Test {
protected:
    StatisticsFileTest() {
        folder = fs::temp_directory_path() /
                 ("plix-statistics-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~StatisticsFileTest() override { fs::remove_all(folder); }

    fs::path file() const { return folder / StatisticsFileName; }
    // Reads bytes unchanged, so texts can be compared exactly; a file that cannot be opened reads
    // as an empty string.
    static std::string textOf(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const fs::path& path, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before a keeper loads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path folder;
};

TEST_F(StatisticsFileTest, ADamagedFileIsToldOnceAndKeptAsideAsTheNextSaveReplacesIt) {
    const std::string damaged = "PLIX statistics 1\ngame 0 many\n";
    write(file(), damaged);
    StatisticsKeeper keeper(file());
    const std::string told = keeper.load();
    EXPECT_NE(told.find("damaged"), std::string::npos) << told;
    EXPECT_NE(told.find("plixstat.dat.bad"), std::string::npos) << told;
    EXPECT_EQ(textOf(file()), damaged) << "nothing is written before the next save";

    // Counting goes on after a failed load, starting from nothing. The save then moves the damaged
    // text to the .bad name before the new file takes its place.
    keeper.countWin(0, 60, 6, 5, std::nullopt);
    EXPECT_EQ(keeper.save(false), "") << "the keeping was told already";
    EXPECT_EQ(textOf(folder / "plixstat.dat.bad"), damaged);
    StatisticsKeeper next(file());
    EXPECT_EQ(next.load(), "");
    EXPECT_EQ(next.shown().games[0].won, 1);
}

TEST_F(StatisticsFileTest, AFileThatIsNotARegularFileIsLeftAloneAndCountsThisRunAlone) {
    fs::create_directory(file()); // a folder where the file would be
    StatisticsKeeper keeper(file());
    EXPECT_NE(keeper.load(), "");
    keeper.countWin(1, 60, 6, 5, std::nullopt);
    keeper.save(true);
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(keeper.shown().games[1].won, 1) << "shown for this run all the same";
}

TEST_F(StatisticsFileTest, ASaveThatWouldWaitForAnotherGameLeavesItsChangesForTheNext) {
    StatisticsKeeper keeper(file());
    keeper.load();
    keeper.countWin(2, 60, 6, 5, Dec1);
    {
        SaveLock held;
        std::string reason;
        ASSERT_EQ(held.take(file(), {}, reason), SaveLock::Outcome::Held) << reason;
        // With false the save gives up at once when the lock is taken, and the win stays pending
        // in the keeper. The lock is released at the closing brace, so the next save can write the
        // win and the later deal together, which makes 2 played.
        keeper.save(false);
        EXPECT_FALSE(fs::exists(file()));
    }
    keeper.countPlayed(2);
    keeper.save(false);
    StatisticsKeeper reader(file());
    reader.load();
    EXPECT_EQ(reader.shown().games[2].played, 2);
    EXPECT_EQ(reader.shown().games[2].won, 1);
    EXPECT_EQ(reader.shown(), keeper.shown());
}

// Each child counts wins in a game of its own and deals in game 3, which both share. A save that
// overwrote the file with its own totals, instead of adding its changes to what is there, would
// leave game 3 below 80.
TEST_F(StatisticsFileTest, TwoGamesSavingAtOnceBothCount) {
    constexpr int Wins = 40;
    std::vector<pid_t> children;
    for (int child = 0; child < 2; ++child) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            StatisticsKeeper keeper(file());
            keeper.load();
            for (int win = 0; win < Wins; ++win) {
                // The first win has the best time, 60, and the days are consecutive, so 40 wins
                // must give 40 daily entries and a streak of 40 ending on Dec1 + 39.
                keeper.countWin(child, 60 + win, 7, 5, Dec1 + win);
                keeper.countPlayed(3);
                // True makes the save wait for the other process. The child then leaves through
                // _exit, which skips the fixture's destructor; otherwise the first to finish would
                // delete the folder the other still uses.
                keeper.save(true);
            }
            ::_exit(keeper.shown().games[3].played >= Wins ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        // Both children must have ended before the file is read, or the totals would still be
        // growing.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    StatisticsKeeper reader(file());
    EXPECT_EQ(reader.load(), "");
    const Statistics& all = reader.shown();
    for (int game = 0; game < 2; ++game) {
        EXPECT_EQ(all.games[game].won, Wins);
        EXPECT_EQ(all.games[game].played, Wins);
        EXPECT_EQ(all.games[game].bestSeconds, 60);
        EXPECT_EQ(all.games[game].daily.size(), static_cast<std::size_t>(Wins));
        EXPECT_EQ(streaks(all.games[game], Dec1 + Wins - 1).current, Wins);
    }
    EXPECT_EQ(all.games[3].played, 2 * Wins);
}

} // namespace
} // namespace plix
