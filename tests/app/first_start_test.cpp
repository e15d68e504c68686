// A new player's first minute: the welcome of a first start, and turning the cube by a left drag.
#include "engine/camera.h"
#include "game_fixture.h"

#include <fstream>

namespace plix {
namespace {

class FirstStart : public testing::GameFixture {
protected:
    bool settingsKept() const { return std::filesystem::exists(folder.path() / SettingsFileName); }
};

// The fixture's own start in an empty folder did not ask for the welcome, as scripted runs do not.
TEST_F(FirstStart, TheWelcomeOpensOnceInAFolderNeverPlayedIn) {
    EXPECT_EQ(app->ui().screenState, Screen::Game);
    startApp(true);
    ASSERT_EQ(app->ui().screenState, Screen::Welcome);
    EXPECT_FALSE(settingsKept()) << "kept only once the welcome was seen";
    click(216, 216); // anywhere on it, the cube under it untouched
    EXPECT_EQ(app->ui().screenState, Screen::Game);
    EXPECT_NE(app->stateJson().find("\"presses\":0"), std::string::npos);
    EXPECT_TRUE(settingsKept());
    startApp(true);
    EXPECT_EQ(app->ui().screenState, Screen::Game);
}

// Either file in the folder means the game was played there; Esc and Enter close the welcome too.
TEST_F(FirstStart, AScoreFileAloneKeepsTheWelcomeAwayAndKeysCloseIt) {
    for (const int key : {vk::Escape, vk::Enter}) {
        std::filesystem::remove(folder.path() / SettingsFileName);
        startApp(true);
        ASSERT_EQ(app->ui().screenState, Screen::Welcome);
        app->keyDown(key, {});
        app->keyUp(key, {});
        EXPECT_EQ(app->ui().screenState, Screen::Game);
    }
    std::filesystem::remove(folder.path() / SettingsFileName);
    std::ofstream(folder.path() / ScoreFileName) << "";
    startApp(true);
    EXPECT_EQ(app->ui().screenState, Screen::Game);
}

using LeftDrag = testing::GameFixture;

void expectSameEye(const Camera& seen, const Camera& expected) {
    EXPECT_EQ(seen.eye.x, expected.eye.x);
    EXPECT_EQ(seen.eye.y, expected.eye.y);
    EXPECT_EQ(seen.eye.z, expected.eye.z);
}

// Off the buttons the left button turns the cube as the right one does, and presses nothing; on
// an out button it presses that button as it goes down, and a drag on from there turns nothing.
TEST_F(LeftDrag, TurnsTheCubeOffTheButtonsAndPressesThemOnThem) {
    constexpr Point OffTheCube{60, 216};
    const Colour background = deviceColour(app->scheme().background());
    ASSERT_EQ(app->pickPixel(OffTheCube.x, OffTheCube.y), background);
    const auto buttons = app->puzzle().buttonState;
    const std::string before = app->stateJson();
    Camera expected = app->camera();
    orbitCamera(expected, 0.01f * -30.0f, 0.01f * -14.0f);

    app->mouseMove({}, OffTheCube.x, OffTheCube.y);
    app->mouseDown(MouseButton::Left, {}, OffTheCube.x, OffTheCube.y);
    app->mouseMove({}, OffTheCube.x + 30, OffTheCube.y + 14);
    app->batchEnd();
    expectSameEye(app->camera(), expected);
    host.waitMilliseconds(40);
    EXPECT_EQ(app->ui().hotItem, HotItem::Nothing) << "no hover while the drag turns";
    app->mouseUp(MouseButton::Left, {}, OffTheCube.x + 30, OffTheCube.y + 14);
    app->mouseMove({}, OffTheCube.x + 60, OffTheCube.y);
    app->batchEnd();
    expectSameEye(app->camera(), expected); // the release ended the turn
    EXPECT_EQ(app->puzzle().buttonState, buttons);
    EXPECT_NE(app->stateJson().find("\"presses\":0"), std::string::npos) << before;

    const int button = visibleButton(0);
    ASSERT_GE(button, 0);
    const Point at = buttonPixel(button);
    const Camera still = app->camera();
    app->mouseDown(MouseButton::Left, {}, at.x, at.y);
    EXPECT_EQ(app->puzzle().buttonState[button], 1) << "pressed as the button goes down";
    finishAnimation(*app);
    app->mouseMove({}, at.x + 30, at.y + 30);
    app->batchEnd();
    app->mouseUp(MouseButton::Left, {}, at.x + 30, at.y + 30);
    expectSameEye(app->camera(), still);
}

} // namespace
} // namespace plix
