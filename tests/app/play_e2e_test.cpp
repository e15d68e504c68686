// End-to-end: hover, Ctrl turning and the bar's fade as a player's script drives them.
#include "game_fixture.h"
#include "run_plix.h"

#include <sstream>

namespace plix {
namespace {

using testing::field;

class PlayScript : public testing::GameFixture {};

TEST_F(PlayScript, HoverTurnAndFadeAsTheStateReportsThem) {
    const int out = visibleButton(0);
    ASSERT_GE(out, 0);
    const Point at = buttonPixel(out);
    Camera turned = app->camera();
    orbitCamera(turned, 0.01f * -40, 0.01f * 0);

    std::ostringstream script;
    script << "move " << at.x << ' ' << at.y << "\nwait 40\nstate\n"   // over an out button
           << "move 5 200\nwait 20\nstate\n"                           // over the bar
           << "move " << at.x << ' ' << at.y << "\nwait 20\nstate\n"   // back over the cube
           << "move " << at.x + 40 << ' ' << at.y << " ctrl\nstate\n"; // Ctrl turns the cube
    const auto run = testing::runPlix(script.str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.stateLines.size(), 4u);
    EXPECT_EQ(field(run.stateLines[0], "hot"), std::to_string(out));
    EXPECT_EQ(field(run.stateLines[0], "cursor"), "hand");
    EXPECT_EQ(field(run.stateLines[1], "bar_fade"), "0.25");
    EXPECT_EQ(field(run.stateLines[1], "hot"), "99");
    EXPECT_EQ(field(run.stateLines[1], "cursor"), "arrow");
    EXPECT_EQ(field(run.stateLines[2], "bar_fade"), "0.45");
    EXPECT_EQ(field(run.stateLines[3], "hot"), "99");
    double eye[3] = {};
    ASSERT_EQ(std::sscanf(field(run.stateLines[3], "eye").c_str(), "[%lf,%lf,%lf]", &eye[0],
                          &eye[1], &eye[2]),
              3);
    EXPECT_NEAR(eye[0], turned.eye.x, 1e-3);
    EXPECT_NEAR(eye[1], turned.eye.y, 1e-3);
    EXPECT_NEAR(eye[2], turned.eye.z, 1e-3);
}

} // namespace
} // namespace plix
