/*
 * Plays the game screen in one process by sending the App mouse and key events and reading back
 * its puzzle, button heights, camera, cursor and screen. Buttons are looked up with visibleButton,
 * since the deal decides which are out and the view decides which can be clicked. hoverAt waits 20
 * ms on the headless host after moving, which gives the hover its tick, while click runs
 * animations to their end before and after the release. Tests that need a state in between send
 * the single events themselves.
 */
#include "engine/camera.h"
#include "game_fixture.h"

namespace plix {
namespace {

using GameScreen = testing::GameFixture;

// Every button drawn as its state is.
ButtonHeights settledHeights(const Puzzle& puzzle) {
    ButtonHeights heights{};
    settleHeights(heights, puzzle);
    return heights;
}

TEST_F(GameScreen, ClickingAnOutButtonPressesItByTheRulesOfTheGame) {
    const int button = visibleButton(0);
    // visibleButton returns -1 when no button in that state shows at its centre, and the number is
    // used as an index from here on.
    ASSERT_GE(button, 0);
    // The rules are applied to a copy, so the expected states come from pressButton itself and
    // hold for whichever button the deal offers.
    Puzzle expected = app->puzzle();
    pressButton(expected, button);
    const Point at = buttonPixel(button);
    click(at.x, at.y);
    EXPECT_EQ(app->puzzle().buttonState, expected.buttonState);
    EXPECT_EQ(app->buttonHeights(), settledHeights(expected)) << "drawn as the states are";
    EXPECT_EQ(app->ui().screenState, Screen::Game);
}

TEST_F(GameScreen, APressAnimatesOnTheLoopsFramesAndIsRecordedAsItEnds) {
    const int button = visibleButton(0);
    ASSERT_GE(button, 0);
    Puzzle expected = app->puzzle();
    pressButton(expected, button);
    const Point at = buttonPixel(button);
    // Not click, which would run the animation to its end and hide the state in between.
    app->mouseDown(MouseButton::Left, {}, at.x, at.y);
    EXPECT_TRUE(app->animating()) << "the handler only begins the press";
    EXPECT_NE(app->stateJson().find("\"presses\":0"), std::string::npos);
    int frames = 0;
    while (app->animating()) {
        app->animationFrame();
        ++frames;
    }
    EXPECT_EQ(frames, AnimationSteps) << "four frames after the first, then the end";
    EXPECT_NE(app->stateJson().find("\"presses\":1"), std::string::npos);
    EXPECT_EQ(app->puzzle().buttonState, expected.buttonState);
    EXPECT_EQ(app->buttonHeights(), settledHeights(expected));
}

TEST_F(GameScreen, ClicksOnPushedInButtonsOrBetweenButtonsChangeNothing) {
    const int pushedIn = visibleButton(1);
    ASSERT_GE(pushedIn, 0);
    const Point onPushedIn = buttonPixel(pushedIn);
    const Puzzle before = app->puzzle();
    const ButtonHeights heightsBefore = app->buttonHeights();
    // The states and the heights are both compared, as a click could leave the states alone and
    // still start moving a button.
    for (const Point at : {onPushedIn, Point{216, 216}, Point{60, 216}, Point{200, 380}}) {
        click(at.x, at.y);
        EXPECT_EQ(app->puzzle().buttonState, before.buttonState) << at.x << "," << at.y;
        EXPECT_EQ(app->buttonHeights(), heightsBefore);
    }
}

TEST_F(GameScreen, APressNeedsTheMouseToHaveBeenReleased) {
    const int button = visibleButton(0);
    const Point at = buttonPixel(button);
    const Puzzle before = app->puzzle();
    app->mouseDown(MouseButton::Right, {}, at.x, at.y);
    app->mouseDown(MouseButton::Middle, {}, at.x, at.y);
    EXPECT_EQ(app->puzzle().buttonState, before.buttonState) << "only the left button presses";
    // The right and middle buttons are still down here, and the left press works all the same. The
    // state is already 1 when mouseDown returns, before an animation frame has run.
    app->mouseDown(MouseButton::Left, {}, at.x, at.y);
    EXPECT_EQ(app->puzzle().buttonState[button], 1);
}

TEST_F(GameScreen, HoverLightsOnlyOutButtonsWithTheHand) {
    const int out = visibleButton(0);
    const int in = visibleButton(1);
    ASSERT_GE(out, 0);
    ASSERT_GE(in, 0);
    hoverAt(buttonPixel(out).x, buttonPixel(out).y); // first tick over the cube fades the bar
    hoverAt(buttonPixel(out).x, buttonPixel(out).y);
    EXPECT_EQ(app->ui().hotItem, buttonItem(out));
    EXPECT_EQ(app->cursor(), Cursor::Hand);
    // The pointer goes straight from the lit button to a pushed-in one, so the item and the hand
    // must be taken back, not merely left unset.
    hoverAt(buttonPixel(in).x, buttonPixel(in).y);
    EXPECT_EQ(app->ui().hotItem, HotItem::Nothing);
    EXPECT_EQ(app->cursor(), Cursor::Arrow);
}

TEST_F(GameScreen, BarFadesOnceEachWayAsThePointerCrossesTheZones) {
    // One hoverAt is enough for the whole fade: the value is compared with its end after a single
    // 20 ms wait.
    hoverAt(216, 216);
    EXPECT_FLOAT_EQ(app->ui().barFade, BarFadeDim);
    hoverAt(5, 200); // the bar's left side
    EXPECT_FLOAT_EQ(app->ui().barFade, BarFadeLit);
    EXPECT_EQ(app->ui().hotItem, HotItem::Nothing);
    hoverAt(30, 30); // the game-selection corner
    EXPECT_EQ(app->ui().hotItem, HotItem::GamesCorner);
    EXPECT_EQ(app->cursor(), Cursor::Hand);
    hoverAt(216, 216);
    EXPECT_FLOAT_EQ(app->ui().barFade, BarFadeDim);
}

TEST_F(GameScreen, BarControlsAreFoundByTheirZones) {
    const struct {
        Point at;
        HotItem item;
    } cases[] = {
        {{414, 5}, HotItem::CloseBox}, // hover reaches one pixel further left than a press
        {{420, 10}, HotItem::CloseBox},
        {{400, 30}, HotItem::NewGameCorner},
        {{30, 30}, HotItem::GamesCorner},
        {{30, 400}, HotItem::ScoresCorner},
        {{400, 400}, HotItem::HelpCorner},
        {{5, 425}, HotItem::AboutBox},
        {{5, 216}, HotItem::Nothing},
        {{216, 425}, HotItem::Nothing},
        // Pixels in two controls' areas go to the one drawn over the other's corner.
        {{414, 18}, HotItem::NewGameCorner},
        {{18, 414}, HotItem::AboutBox},
    };
    for (const auto& test : cases) {
        // The points are visited in one go without a reset between them. {5, 216} follows the
        // about box, so it also shows that leaving a control clears hotItem.
        hoverAt(test.at.x, test.at.y);
        EXPECT_EQ(app->ui().hotItem, test.item) << test.at.x << "," << test.at.y;
    }
}

TEST_F(GameScreen, ThePressOnTheCloseBoxStartsOneColumnRightOfItsHover) {
    // The miss has to come first, because the hit one column further right leaves the game screen.
    click(414, 5);
    EXPECT_EQ(app->ui().screenState, Screen::Game);
    click(415, 5);
    EXPECT_EQ(app->ui().screenState, Screen::Quit);
}

TEST_F(GameScreen, CtrlAndMouseTurnTheCubeWithoutAButton) {
    app->mouseMove({}, 200, 200);
    Camera expected = app->camera();
    app->mouseMove(ShiftState{true, false}, 230, 190);
    // The turn is the old position minus the new one, times 0.01: 200 - 230 gives -0.3 and 200 -
    // 190 gives 0.1. The first move above, without Ctrl, sets the position that this is measured
    // from.
    orbitCamera(expected, 0.01f * (200 - 230), 0.01f * (200 - 190));
    EXPECT_FLOAT_EQ(app->camera().eye.x, expected.eye.x);
    EXPECT_FLOAT_EQ(app->camera().eye.y, expected.eye.y);
    EXPECT_FLOAT_EQ(app->camera().eye.z, expected.eye.z);

    const Camera still = app->camera();
    app->mouseMove({}, 260, 260);
    EXPECT_FLOAT_EQ(app->camera().eye.x, still.eye.x) << "without Ctrl the cube stays";
}

TEST_F(GameScreen, HoldingCtrlPausesHoverUntilReleased) {
    const int out = visibleButton(0);
    const Point at = buttonPixel(out);
    hoverAt(at.x, at.y);
    app->keyDown(vk::Control, ShiftState{true, false});
    EXPECT_TRUE(app->input().ctrlHeld);
    EXPECT_EQ(app->cursor(), Cursor::Arrow);
    // Moving to the pixel the pointer is already on makes a turn of zero, so the button stays
    // under it for the last hover below.
    app->mouseMove(ShiftState{true, false}, at.x, at.y);
    EXPECT_EQ(app->ui().hotItem, HotItem::Nothing);
    // Five times the wait of hoverAt, so a hover that was merely late would show up here.
    host.waitMilliseconds(100);
    EXPECT_EQ(app->ui().hotItem, HotItem::Nothing) << "no hover while Ctrl is held";
    app->keyUp(vk::Control, {});
    EXPECT_FALSE(app->input().ctrlHeld);
    hoverAt(at.x, at.y);
    EXPECT_EQ(app->ui().hotItem, buttonItem(out));
}

TEST_F(GameScreen, KeyBufferRecordsCodesAndCtrlStartsItOver) {
    app->keyDown('A', {});
    app->keyDown('7', {});
    // Each key adds its code in decimal: 'A' is 65 and '7' is 55. Ctrl empties the buffer and
    // leaves no code of its own, so the later 'L' stands alone as 76.
    EXPECT_EQ(app->input().keyBuffer, "6555");
    app->keyDown(vk::Control, ShiftState{true, false});
    EXPECT_EQ(app->input().keyBuffer, "");
    app->keyUp(vk::Control, {});
    app->keyDown('L', {});
    EXPECT_EQ(app->input().keyBuffer, "76");

    // Endless typing: the buffer stops growing once it cannot match, and still does not match
    // the credits code typed after it; Ctrl starts it over as before.
    for (int press = 0; press < 100000; ++press) {
        app->keyDown('X', {});
    }
    // Without a stop, 100000 presses of 'X', code 88, would make 200000 characters. LANTERN needs
    // 14, seven codes of two digits, so it fits within this bound.
    EXPECT_LE(app->input().keyBuffer.size(), 17u);
    for (const char key : std::string("LANTERN")) {
        app->keyDown(key, {});
    }
    EXPECT_EQ(app->ui().screenState, Screen::Game);
    app->keyDown(vk::Control, ShiftState{true, false});
    app->keyUp(vk::Control, {});
    for (const char key : std::string("LANTERN")) {
        app->keyDown(key, {});
    }
    EXPECT_EQ(app->ui().screenState, Screen::Credits);
}

TEST_F(GameScreen, LeavingOneButtonInSolvesThePuzzle) {
    Puzzle& puzzle = app->puzzle();
    const int button = visibleButton(0);
    ASSERT_GE(button, 0);
    // Only the next button on the face is in; pressing this one raises it.
    const int next = puzzle.buttonLink[button].l[0];
    puzzle.currentGame = Game::Alfa;
    puzzle.buttonState.fill(0);
    puzzle.buttonState[next] = 1;
    // The states were written directly, not by a press, so the heights must be brought in line or
    // they would still show the old deal.
    settleHeights(app->buttonHeights(), puzzle);
    const Point at = buttonPixel(button);
    click(at.x, at.y);
    // The count is 1 before the press as well, with next in. The press swaps the two, button in
    // and next out, so the win comes from the press and not from setting up the states.
    EXPECT_EQ(countDrawnIn(app->buttonHeights()), 1);
    EXPECT_EQ(app->ui().screenState, Screen::Win);
}

TEST_F(GameScreen, NewGameCornerDealsAgain) {
    const auto dealt = app->puzzle().buttonState;
    const int button = visibleButton(0);
    click(buttonPixel(button).x, buttonPixel(button).y);
    // Makes sure the position has moved away from the deal; otherwise the comparison after the new
    // deal would not show that the corner did anything.
    ASSERT_NE(app->puzzle().buttonState, dealt);
    click(400, 30);
    // Dealt within the same second as the first game, yet another game, settled.
    const auto again = app->puzzle().buttonState;
    EXPECT_NE(again, dealt);
    // A settled height equals its state, 0 for out and 1 for in, so a button caught partway would
    // fail here.
    for (int b = 0; b < ButtonCount; ++b) {
        EXPECT_EQ(app->buttonHeights()[b], static_cast<float>(again[b]));
    }
    EXPECT_EQ(app->ui().hotItem, HotItem::Nothing);
}

} // namespace
} // namespace plix
