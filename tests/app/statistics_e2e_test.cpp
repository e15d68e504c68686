// End-to-end: the statistics after scripted wins and deals left for others, the kept game counted
// once as it ends, and the day's deal won on days in a row.
#include "puzzle/deal_code.h"
#include "puzzle/solver.h"
#include "run_plix.h"
#include "scores/statistics_file.h"

#include <bit>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace plix {
namespace {

namespace fs = std::filesystem;
using testing::runPlixIn;

constexpr const char* Keeping = "--headless --now 2026-03-01T10:00:00 --keep-game";
constexpr std::size_t Beta = 1;
constexpr std::int64_t March1 = 20513; // 2026-03-01, days since 1970-01-01

// Enough hints and presses to solve any deal; what is typed after the win goes to the name box.
std::string solvedByHints() {
    std::string script;
    for (int press = 0; press < 12; ++press) {
        script += "key h\nkey space\n";
    }
    return script;
}

class StatisticsRun : public ::testing::Test {
protected:
    void SetUp() override {
        static int number = 0;
        folder = fs::temp_directory_path() /
                 ("plix-statistics-" + std::to_string(getpid()) + "-" + std::to_string(number++));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Nothing counted yet when no save wrote the file.
    Statistics kept() const {
        if (!fs::exists(folder / StatisticsFileName)) {
            return {};
        }
        std::ifstream in(folder / StatisticsFileName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string reason;
        const std::optional<Statistics> read = readStatistics(text.str(), reason);
        EXPECT_TRUE(read) << reason;
        return read.value_or(Statistics{});
    }

    fs::path folder;
};

TEST_F(StatisticsRun, WinsAndDealsLeftAfterAPressCount) {
    struct Case {
        const char* name;
        std::string script;
        std::int64_t played, won;
    };
    const std::string win = solvedByHints() + "key escape\nwait 1000\n";
    const std::string leftAfterAPress = "key tab\nkey space\nkey f2\nwait 1000\n";
    const std::string leftUntouched = "key f2\nwait 1000\n";
    const Case cases[] = {
        {"a win", win, 1, 1},
        {"a deal left after a press", leftAfterAPress, 1, 0},
        {"a deal left untouched", leftUntouched + leftUntouched, 0, 0},
        {"two wins and a deal left between", win + leftAfterAPress + win + leftUntouched, 3, 2},
        {"a deal left for the day's deal, which is won",
         "key tab\nkey space\nkey d\nwait 1000\n" + win, 2, 1},
    };
    for (const Case& c : cases) {
        fs::remove(folder / StatisticsFileName);
        fs::remove(folder / "plix.game");
        const auto run = runPlixIn(folder, c.script, Keeping);
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(run.err, "") << c.name;
        const GameStatistics beta = kept().games[Beta];
        EXPECT_EQ(beta.played, c.played) << c.name;
        EXPECT_EQ(beta.won, c.won) << c.name;
        EXPECT_EQ(beta.bestSeconds.has_value(), c.won > 0) << c.name;
        EXPECT_EQ(beta.overParWins, c.won) << c.name << ": every par is known by the win";
    }
}

// Left by quitting, the game goes on at the next start and counts once, as it ends there.
TEST_F(StatisticsRun, AKeptGameCountsOnceWhenItEnds) {
    ASSERT_EQ(runPlixIn(folder, "key tab\nkey space\n", Keeping).status, 0);
    EXPECT_EQ(kept().games[Beta].played, 0);
    ASSERT_EQ(runPlixIn(folder, "state\n", Keeping).status, 0);
    EXPECT_EQ(kept().games[Beta].played, 0);
    ASSERT_EQ(runPlixIn(folder, "key f2\nwait 1000\n", Keeping).status, 0);
    EXPECT_EQ(kept().games[Beta].played, 1);
}

TEST_F(StatisticsRun, TheDaysDealWonOnDaysInARowOverAMonthsEnd) {
    const std::string daily = "key d\nwait 1000\n" + solvedByHints() + "key escape\nwait 1000\n";
    for (const char* now : {"2026-02-28T23:50:00", "2026-03-01T09:00:00"}) {
        const auto run =
            runPlixIn(folder, daily, std::string("--headless --keep-game --now ") + now);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    // The same day's deal again: won and counted, but the day keeps its first result.
    const DailyResult first = kept().games[Beta].daily.at(March1);
    ASSERT_EQ(runPlixIn(folder, "wait 30000\n" + daily, Keeping).status, 0);
    const GameStatistics beta = kept().games[Beta];
    EXPECT_EQ(beta.won, 3);
    EXPECT_EQ(beta.daily.size(), 2u);
    EXPECT_EQ(beta.daily.at(March1), first);
    EXPECT_EQ(streaks(beta, March1).current, 2);
    EXPECT_EQ(streaks(beta, March1).longest, 2);
}

// Begun before midnight and won after it at the next start: the result is the deal's own day's.
TEST_F(StatisticsRun, TheDaysDealContinuedTheNextDayCountsForItsOwnDay) {
    ASSERT_EQ(runPlixIn(folder, "key d\nwait 1000\nkey tab\nkey space\n",
                        "--headless --keep-game --now 2026-02-28T23:50:00")
                  .status,
              0);
    const auto run = runPlixIn(folder, solvedByHints() + "key escape\nwait 1000\n",
                               "--headless --keep-game --now 2026-03-01T00:10:00");
    ASSERT_EQ(run.status, 0) << run.err;
    const GameStatistics beta = kept().games[Beta];
    EXPECT_EQ(beta.won, 1);
    ASSERT_EQ(beta.daily.size(), 1u);
    EXPECT_TRUE(beta.daily.contains(March1 - 1));
}

TEST_F(StatisticsRun, AScriptedRunThatDoesNotAskKeepsNoStatistics) {
    const auto run = runPlixIn(folder, solvedByHints() + "key escape\nwait 1000\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(folder / StatisticsFileName));
}

} // namespace
} // namespace plix
