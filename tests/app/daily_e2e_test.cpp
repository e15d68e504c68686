// The deal of the day in whole runs of the program: each in a folder of its own, as on two machines
// whose clocks show the same date.
#include "run_plix.h"

#include <gtest/gtest.h>

namespace plix {
namespace {

using testing::field;
using testing::runPlix;

// The game selection's calendar tile of Gamma, then D on the game screen.
constexpr const char* DailyScript = "click 30 40\n"
                                    "move 262 257\n"
                                    "wait 40\n"
                                    "click 262 257\n"
                                    "wait 500\n"
                                    "state\n"
                                    "key d\n"
                                    "state\n";

std::string dailyButtons(const std::string& now) {
    const testing::RunResult run = runPlix(DailyScript, "--headless --now " + now);
    EXPECT_EQ(run.status, 0) << run.err;
    if (run.stateLines.size() != 2) {
        ADD_FAILURE() << "two state lines expected:\n" << run.out;
        return "";
    }
    for (const std::string& line : run.stateLines) {
        EXPECT_EQ(field(line, "daily"), "true");
        EXPECT_EQ(field(line, "game"), "2");
        EXPECT_EQ(field(line, "screen"), "0");
    }
    EXPECT_EQ(field(run.stateLines[0], "buttons"), field(run.stateLines[1], "buttons"))
        << "the tile and D deal the same deal";
    return field(run.stateLines[0], "buttons");
}

TEST(DailyDeal, TheSameDateDealsTheSameDealAtAnyHourAndTheNextDayAnother) {
    const std::string morning = dailyButtons("2026-12-16T00:00:01");
    EXPECT_EQ(dailyButtons("2026-12-16T23:59:59"), morning);
    EXPECT_NE(dailyButtons("2026-12-17T00:00:01"), morning);
}

} // namespace
} // namespace plix
