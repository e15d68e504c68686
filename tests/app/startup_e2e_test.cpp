// End-to-end: the real program, headless, driven by scripts.
#include "run_plix.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace plix {
namespace {

using testing::field;
using testing::runPlix;

TEST(StartUp, FirstGameIsBetaWithTwoButtonsInPerFace) {
    const auto first = runPlix("state\n");
    ASSERT_EQ(first.status, 0) << first.err;
    // Guards the stateLines[0] below, which would be out of range had the run printed no state.
    ASSERT_EQ(first.stateLines.size(), 1u) << first.out;
    const auto& state = first.stateLines[0];
    EXPECT_EQ(field(state, "screen"), "0");
    EXPECT_EQ(field(state, "game"), "1");
    EXPECT_EQ(field(state, "hot"), "99");
    EXPECT_EQ(field(state, "bar_fade"), "0.45");
    EXPECT_EQ(field(state, "elapsed"), "00:00");
    const std::string buttons = field(state, "buttons");
    ASSERT_EQ(buttons.size(), 24u);
    for (int face = 0; face < 6; ++face) {
        // Each face owns four characters in a row: face 2 is characters 8 to 11. The size check
        // above keeps these ranges inside the string.
        EXPECT_EQ(std::count(buttons.begin() + 4 * face, buttons.begin() + 4 * face + 4, '1'), 2)
            << "face " << face << " of " << buttons;
    }
    // The opening transition has raised exactly the pushed-in buttons.
    std::string heights = field(state, "heights");
    // Rebuilt from the button digits and compared as text, so buttons beginning 0110 need heights
    // beginning [0,1,1,0 and a height still between 0 and 1 fails.
    std::string expected = "[";
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        if (b > 0) {
            expected += ',';
        }
        expected += buttons[b];
    }
    EXPECT_EQ(heights, expected + "]");

    const auto second = runPlix("state\n");
    ASSERT_EQ(second.stateLines.size(), 1u);
    EXPECT_EQ(field(second.stateLines[0], "buttons"), buttons) << "same second, same deal";
    double eye[3] = {};
    // sscanf returns how many numbers it read; fewer than three stop the test before the zeros
    // left in eye are compared.
    ASSERT_EQ(std::sscanf(field(state, "eye").c_str(), "[%lf,%lf,%lf]", &eye[0], &eye[1], &eye[2]),
              3);
    EXPECT_NEAR(eye[0], 68.19, 0.01);
    EXPECT_NEAR(eye[1], -39.15, 0.01);
    EXPECT_NEAR(eye[2], -43.79, 0.01);
}

TEST(StartUp, ClockCountsSimulatedTime) {
    const auto run = runPlix("wait 65000\nstate\n");
    ASSERT_EQ(run.stateLines.size(), 1u) << run.err;
    EXPECT_EQ(field(run.stateLines[0], "elapsed"), "01:05");
}

TEST(StartUp, ClockCountsOnAcrossMidnight) {
    // The 90 seconds run from 23:59:30 to 00:01:00 the next day; a difference of the times of day
    // alone would come out negative.
    const auto run = runPlix("wait 90000\nstate\n", "--headless --now 2026-03-01T23:59:30");
    ASSERT_EQ(run.stateLines.size(), 1u) << run.err;
    EXPECT_EQ(field(run.stateLines[0], "elapsed"), "01:30");
}

TEST(CommandLine, MistakesStopWithStatusTwoAndAReason) {
    const struct {
        std::string script;
        std::string options;
        std::string message;
    } cases[] = {
        {"state\nfly 3\n", "--headless", "script.txt:2: unknown command 'fly'"},
        {"state\n", "--headless --bogus", "unknown option '--bogus'"},
        {"state\n", "--headless --now 2026-02-30T10:00:00", "--now needs"},
        {"state\n", "--headless --now yesterday", "--now needs"},
    };
    for (const auto& test : cases) {
        const auto run = runPlix(test.script, test.options);
        EXPECT_EQ(run.status, 2) << test.options;
        EXPECT_NE(run.err.find(test.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.stateLines.empty()) << "nothing runs before the script is checked";
    }
}

TEST(CommandLine, HelpAndVersion) {
    const auto help = runPlix("", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    const auto version = runPlix("", "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find("PLIX 1.0"), std::string::npos);
}

TEST(ScriptedRun, ExitEndsAtOnce) {
    // Just one of the two state commands prints: the one before exit.
    const auto run = runPlix("state\nexit\nstate\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stateLines.size(), 1u);
}

} // namespace
} // namespace plix
