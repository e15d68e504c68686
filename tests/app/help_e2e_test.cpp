// End-to-end: the game selection and the help screen as a player's script drives the real program.
#include "run_plix.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace plix {
namespace {

using testing::field;
using testing::runPlix;

TEST(SelectionAndHelpScript, AlfasHelpFromTheSelectionThenChoosingOmega) {
    const auto run = runPlix("click 30 40\n"                     // the game selection
                             "move 307 155\nwait 20\n"           // over Alfa's help tile
                             "click 307 155\nstate\n"            // Alfa's help
                             "move 388 45\nwait 20\n"            // its close cell
                             "click 388 45\nstate\n"             // back to the selection
                             "move 126 308\nwait 20\n"           // over Omega's tile
                             "click 126 308\nstate\n"            // an Omega game
                             "move 400 400\nwait 20\n"           // the help corner
                             "click 400 400\nwait 40\nstate\n"); // Omega's help
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.stateLines.size(), 4u) << run.out;
    EXPECT_EQ(run.err, "") << "every picture is found beside the program";

    const auto& help = run.stateLines[0];
    EXPECT_EQ(field(help, "screen"), "5");
    EXPECT_EQ(field(help, "help_game"), "0");
    EXPECT_EQ(field(help, "game"), "1");
    EXPECT_EQ(field(help, "visible"), R"(["szabaly1","szabaly2","szabaly3","ScrollBox1"])");

    const auto& selection = run.stateLines[1];
    EXPECT_EQ(field(selection, "screen"), "3");
    EXPECT_EQ(field(selection, "visible"), "[]");

    const auto& omega = run.stateLines[2];
    EXPECT_EQ(field(omega, "screen"), "0");
    EXPECT_EQ(field(omega, "game"), "3");
    EXPECT_EQ(field(omega, "click_armed"), "true");
    double eye[3] = {};
    ASSERT_EQ(std::sscanf(field(omega, "eye").c_str(), "[%lf,%lf,%lf]", &eye[0], &eye[1], &eye[2]),
              3);
    EXPECT_NEAR(eye[0], 68.19, 0.01) << "the initial view";
    EXPECT_NEAR(eye[1], -39.15, 0.01);
    EXPECT_NEAR(eye[2], -43.79, 0.01);

    const auto& omegaHelp = run.stateLines[3];
    EXPECT_EQ(field(omegaHelp, "help_game"), "3");
    EXPECT_EQ(field(omegaHelp, "visible"),
              R"(["szabaly1","szabaly2","szabaly3","szabaly6","ScrollBox1"])");
}

} // namespace
} // namespace plix
