// The panels over the cube: opening, hover, presses and closing, with the quit screen as the
// example every panel shares.
#include "game_fixture.h"

namespace plix {
namespace {

using Panels = testing::GameFixture;

constexpr Point QuitCell{420, 8};
constexpr Point QuitPanelCloseCell{297, 135}; // the quit panel's own close cell
constexpr Point YesCorner{160, 280};
constexpr Point NoCorner{272, 280};
constexpr Point PanelMiddle{216, 216};

// The state line names the answers by the numbers of the bar's corners on their sides.
TEST_F(Panels, TheQuitCellOpensTheQuitScreenWithItsCornersUnderThePointer) {
    click(QuitCell.x, QuitCell.y);
    EXPECT_EQ(app->ui().screenState, Screen::Quit);
    EXPECT_FLOAT_EQ(app->ui().barFade, BarFadeDim);
    struct Case {
        Point at;
        HotItem hot;
        const char* reported;
        Cursor cursor;
    };
    // The last two cases are the negative ones: the middle of the panel holds no item, and the
    // quit cell names nothing while the panel it opened is showing. For both the state reports the
    // number 99 and the cursor goes back to the arrow.
    for (const Case& test :
         {Case{YesCorner, HotItem::QuitYes, "\"hot\":27,", Cursor::Hand},
          Case{NoCorner, HotItem::QuitNo, "\"hot\":28,", Cursor::Hand},
          Case{QuitPanelCloseCell, HotItem::CloseBox, "\"hot\":24,", Cursor::Hand},
          Case{PanelMiddle, HotItem::Nothing, "\"hot\":99,", Cursor::Arrow},
          Case{QuitCell, HotItem::Nothing, "\"hot\":99,", Cursor::Arrow}}) {
        hoverAt(test.at.x, test.at.y);
        EXPECT_EQ(app->ui().hotItem, test.hot) << test.at.x << "," << test.at.y;
        EXPECT_NE(app->stateJson().find(test.reported), std::string::npos) << app->stateJson();
        EXPECT_EQ(app->cursor(), test.cursor) << test.at.x << "," << test.at.y;
    }
}

// Each pass has to open the panel again, because the way back just tried has closed it. Yes comes
// last since it ends the program and leaves nothing to click.
TEST_F(Panels, NoAndTheCloseCellReturnToTheGameAndYesEndsTheProgram) {
    for (const Point back : {NoCorner, QuitPanelCloseCell}) {
        click(QuitCell.x, QuitCell.y);
        hoverAt(back.x, back.y);
        click(back.x, back.y);
        EXPECT_EQ(app->ui().screenState, Screen::Game);
        EXPECT_FALSE(host.terminated());
    }
    click(QuitCell.x, QuitCell.y);
    click(YesCorner.x, YesCorner.y);
    EXPECT_TRUE(host.terminated());
}

// The second request arrives when the screen is already Quit, so it must neither end the program
// nor be kept for later: one press on No is enough to be back in the game.
TEST_F(Panels, ACloseRequestAsksOnceFromTheGameAndIsIgnoredElsewhere) {
    app->closeRequested();
    app->closeRequested(); // the window manager's close and the quit event of one request
    EXPECT_EQ(app->ui().screenState, Screen::Quit);
    click(NoCorner.x, NoCorner.y);
    EXPECT_EQ(app->ui().screenState, Screen::Game);
    EXPECT_FALSE(host.terminated());
}

// The events are sent one by one because the order of presses and releases is what is tested. A
// panel closes on the press, not on the release, so the button is still held when the cube shows
// again.
TEST_F(Panels, ThePressThatClosesAPanelDoesNotPressTheCubeUnderIt) {
    const int button = visibleButton(0);
    ASSERT_GE(button, 0);
    const Point at = buttonPixel(button);
    click(QuitCell.x, QuitCell.y);
    app->mouseDown(MouseButton::Left, {}, NoCorner.x, NoCorner.y);
    ASSERT_EQ(app->ui().screenState, Screen::Game);
    app->mouseDown(MouseButton::Left, {}, at.x, at.y);
    EXPECT_EQ(app->puzzle().buttonState[button], 0) << "no release came between";
    // The release is what lets the cube take presses again: the same press that left the button at
    // 0 a moment ago now puts it to 1.
    app->mouseUp(MouseButton::Left, {}, at.x, at.y);
    app->mouseDown(MouseButton::Left, {}, at.x, at.y);
    EXPECT_EQ(app->puzzle().buttonState[button], 1);
}

// The press changes no screen, yet its position must be stored, since later moves are measured
// from the last one.
TEST_F(Panels, APressOnNothingInAPanelIsStillTheLastPointerPosition) {
    click(QuitCell.x, QuitCell.y);
    click(PanelMiddle.x, PanelMiddle.y);
    EXPECT_EQ(app->ui().screenState, Screen::Quit);
    EXPECT_FLOAT_EQ(app->input().lastMouseX, PanelMiddle.x);
    EXPECT_FLOAT_EQ(app->input().lastMouseY, PanelMiddle.y);
}

TEST_F(Panels, CtrlFreezesTheHoverWhileThePanelIsStillRedrawn) {
    click(QuitCell.x, QuitCell.y);
    // The yes corner has to be hot before Ctrl goes down, so that there is a hover to freeze.
    hoverAt(YesCorner.x, YesCorner.y);
    ASSERT_EQ(app->ui().hotItem, HotItem::QuitYes);
    app->keyDown(vk::Control, ShiftState{true, false});
    hoverAt(NoCorner.x, NoCorner.y);
    EXPECT_EQ(app->ui().hotItem, HotItem::QuitYes);
    // This pixel lies inside the yes corner, 10 left of and 5 below the point hovered. It is read
    // while the pointer is already over No, so it holds the frozen hover look to compare with
    // after the release.
    const Colour yesFill = host.window().pixel(150, 285);
    // No mouse move follows the release. The tick within the next 20 ms must find No by itself
    // from where the pointer already is.
    app->keyUp(vk::Control, {});
    host.waitMilliseconds(20);
    EXPECT_EQ(app->ui().hotItem, HotItem::QuitNo);
    EXPECT_NE(host.window().pixel(150, 285), yesFill) << "the yes corner lost its hover look";
}

// The first three points pair one extreme coordinate with an ordinary one, so a hit test that
// looks at a single axis, or whose int arithmetic overflows on the other, would be caught. The
// last move has both coordinates extreme and is made with a panel open.
TEST_F(Panels, PointerPositionsFarOffTheWindowNameNothing) {
    for (const Point at : {Point{INT_MIN, 243}, Point{INT_MAX, 183}, Point{5, INT_MAX}}) {
        click(at.x, at.y);
        app->mouseMove({}, at.x, at.y);
        host.waitMilliseconds(40);
        EXPECT_EQ(app->ui().screenState, Screen::Game);
    }
    click(QuitCell.x, QuitCell.y);
    app->mouseMove({}, INT_MAX, INT_MIN);
    host.waitMilliseconds(40);
    EXPECT_EQ(app->ui().hotItem, HotItem::Nothing);
}

// The high-score list's item opens the statistics, whose close cell and Esc go back to the list;
// S goes there and back too.
TEST_F(Panels, TheStatisticsOpenFromTheHighScoresAndGoBackToThem) {
    constexpr Point ScoresCorner{30, 400};
    constexpr Point StatisticsItem{320, 114};
    constexpr Point StatisticsCloseCell{386, 45};
    click(ScoresCorner.x, ScoresCorner.y);
    ASSERT_EQ(app->ui().screenState, Screen::HighScores);
    hoverAt(StatisticsItem.x, StatisticsItem.y);
    EXPECT_EQ(app->ui().hotItem, HotItem::StatisticsItem);
    EXPECT_EQ(app->cursor(), Cursor::Hand);
    click(StatisticsItem.x, StatisticsItem.y);
    EXPECT_EQ(app->ui().screenState, Screen::Statistics);
    hoverAt(StatisticsCloseCell.x, StatisticsCloseCell.y);
    click(StatisticsCloseCell.x, StatisticsCloseCell.y);
    EXPECT_EQ(app->ui().screenState, Screen::HighScores);
    // The keys act as they go down, so no release is sent. Each Esc goes back one screen: from the
    // statistics to the list, then from the list to the game.
    app->keyDown('S', {});
    EXPECT_EQ(app->ui().screenState, Screen::Statistics);
    app->keyDown(vk::Escape, {});
    EXPECT_EQ(app->ui().screenState, Screen::HighScores);
    app->keyDown(vk::Escape, {});
    EXPECT_EQ(app->ui().screenState, Screen::Game);
}

} // namespace
} // namespace plix
