// The game selection and the help screen in the whole game: opening the help from the control bar
// and from the selection, choosing a game, and the help's controls over the picture.
#include "game_fixture.h"
#include "screens/help_texts.h"

#include <vector>

namespace plix {
namespace {

constexpr Point GamesCorner{30, 40};
constexpr Point HelpCorner{400, 400};
constexpr Point SelectionCloseCell{351, 81};
constexpr Point HelpCloseCell{388, 45};

// The tiles stand in one column, 51 pixels apart: the game with index 2 is at y = 155 + 51 * 2 =
// 257.
constexpr Point gameTileAt(Game game) {
    return {126, 155 + 51 * static_cast<int>(index(game))};
}
// The help tiles share the rows of the game tiles, in a column further right.
constexpr Point helpTileAt(Game game) {
    return {307, 155 + 51 * static_cast<int>(index(game))};
}

ColourScheme schemeOf(Game game) {
    // Both ends of the blend are the same game, so the result is that game's own scheme, the
    // yardstick for the live colours.
    ColourScheme scheme;
    blendScheme(scheme, game, game, 0.0f);
    return scheme;
}

// The records as the screen shows them.
std::vector<Colour> shown(const ColourScheme& scheme) {
    std::vector<Colour> colours;
    for (const Vec4 record : scheme.records) {
        colours.push_back(deviceColour(record));
    }
    return colours;
}

class SelectionAndHelp : public testing::GameFixture {
protected:
    void press(Point at) {
        hoverAt(at.x, at.y);
        click(at.x, at.y);
    }

    // The names come in the order of the layer, so comparing the lists checks the order of the
    // controls as well as which of them show.
    std::vector<std::string> visibleControls() const {
        std::vector<std::string> names;
        for (const Control* control : app->controls().layer.controls()) {
            if (control->visible()) {
                names.emplace_back(control->name());
            }
        }
        return names;
    }
};

TEST_F(SelectionAndHelp, TheHelpCornerShowsTheCurrentGamesRulesAndPictureUntilClosed) {
    press(HelpCorner);
    EXPECT_EQ(app->ui().screenState, Screen::Help);
    EXPECT_EQ(app->input().helpGame, Game::Beta);
    EXPECT_EQ(visibleControls(), (std::vector<std::string>{"szabaly1", "szabaly2", "szabaly3",
                                                           "szabaly4", "ScrollBox1"}));
    // The picture must be there and have the expected width before its pixels are read below.
    const Picture* picture = app->controls().rulesPicture.picture();
    ASSERT_NE(picture, nullptr) << "the build draws pix/game1.bmp";
    ASSERT_EQ(picture->width, 121);
    // What the player sees: the picture in the box, over the panel, at every tick.
    host.waitMilliseconds(40);
    // The box begins at window pixel (152, 156), so picture pixel (60, 60) shows at (212, 216).
    // Column 120 is the last of the 121, which shows that the picture is not cut off on the right.
    EXPECT_EQ(host.window().pixel(152 + 60, 156 + 60), picture->at(60, 60));
    EXPECT_EQ(host.window().pixel(152 + 120, 156 + 120), picture->at(120, 120));

    hoverAt(HelpCloseCell.x, HelpCloseCell.y);
    // Only the press is sent. A release would arm the next click again and hide what the last
    // check looks for.
    app->mouseDown(MouseButton::Left, {}, HelpCloseCell.x, HelpCloseCell.y);
    EXPECT_EQ(app->ui().screenState, Screen::Game);
    EXPECT_TRUE(visibleControls().empty());
    EXPECT_FALSE(app->input().clickArmed) << "the closing press is not taken by the cube";
}

// A move alone must already shift the focus, and a full press and release must leave it there. The
// points are taken from the rule's own area, so they follow the layout if it changes.
TEST_F(SelectionAndHelp, PointerActivityOnARuleTextMovesTheFocusToThePictureBox) {
    press(HelpCorner);
    const Rect rule = RuleTexts[0].area;
    app->mouseMove({}, rule.left + 10, rule.top + 10);
    EXPECT_EQ(app->controls().layer.focus(), &app->controls().rulesPicture);
    app->mouseDown(MouseButton::Left, {}, rule.left + 20, rule.top + 20);
    app->mouseUp(MouseButton::Left, {}, rule.left + 20, rule.top + 20);
    EXPECT_EQ(app->controls().layer.focus(), &app->controls().rulesPicture);
    EXPECT_EQ(app->ui().screenState, Screen::Help) << "the form never saw the press";
    EXPECT_EQ(app->cursor(), Cursor::Arrow);
}

TEST_F(SelectionAndHelp, EveryTileIsFoundUnderThePointerAndNothingBetweenThem) {
    press(GamesCorner);
    ASSERT_EQ(app->ui().screenState, Screen::GameSelection);
    for (const Game game : Games) {
        hoverAt(gameTileAt(game).x, gameTileAt(game).y);
        EXPECT_EQ(app->ui().hotItem, gameTile(game));
        EXPECT_EQ(app->cursor(), Cursor::Hand);
        // The point 14 pixels further right and down must still belong to the same tile, so this
        // checks its extent and not just one spot.
        hoverAt(helpTileAt(game).x + 14, helpTileAt(game).y + 14);
        EXPECT_EQ(app->ui().hotItem, gameHelpTile(game));
    }
    // This point lies between the two columns (126 and 307) and between the first two rows (155
    // and 206).
    hoverAt(216, 180);
    EXPECT_EQ(app->ui().hotItem, HotItem::Nothing);
    EXPECT_EQ(app->cursor(), Cursor::Arrow);
    press(SelectionCloseCell);
    EXPECT_EQ(app->ui().screenState, Screen::Game);
}

// Looking at a game's help borrows its colours without switching to it. Closing must therefore
// restore Beta's scheme, and must lead to the selection the help was opened from, not to the game
// as it does after the help corner.
TEST_F(SelectionAndHelp, AlfasHelpTileShowsItInAlfasColoursAndClosingReturnsToTheSelection) {
    press(GamesCorner);
    press(helpTileAt(Game::Alfa));
    EXPECT_EQ(app->ui().screenState, Screen::Help);
    EXPECT_EQ(app->input().helpGame, Game::Alfa);
    EXPECT_EQ(shown(app->scheme()), shown(schemeOf(Game::Alfa)));
    EXPECT_EQ(visibleControls(),
              (std::vector<std::string>{"szabaly1", "szabaly2", "szabaly3", "ScrollBox1"}));
    // The wait lets a tick pass before the colour of the rule text is read.
    host.waitMilliseconds(40);
    EXPECT_EQ(app->controls().ruleTexts[0].textColour(),
              deviceColour(schemeOf(Game::Alfa).holeColour()));
    EXPECT_EQ(app->puzzle().currentGame, Game::Beta) << "only looked at";

    press(HelpCloseCell);
    EXPECT_EQ(app->ui().screenState, Screen::GameSelection);
    EXPECT_EQ(shown(app->scheme()), shown(schemeOf(Game::Beta)));
    EXPECT_TRUE(visibleControls().empty());
    press(SelectionCloseCell);
    EXPECT_EQ(app->ui().screenState, Screen::Game);
}

// The test drives an App of its own so that it can step the animation by hand and look at the
// colours between frames.
TEST_F(SelectionAndHelp, ChoosingOmegaDealsItBlendsTheColoursInFiveFramesAndResetsTheView) {
    const Vec4 firstEye = app->camera().eye;
    AppSettings settings;
    settings.scoreFile = folder.path() / ScoreFileName;
    App game(host, text.get(), settings, &pictures);
    game.activate();
    game.repaint();
    // The opening animation has to be over first, or its frames would be counted among those of
    // the switch.
    finishAnimation(game);
    // The plain move sets the position from which the Ctrl move is measured, here 60 pixels across
    // and 30 down.
    game.mouseMove({}, 200, 200);
    game.mouseMove(ShiftState{true, false}, 260, 230); // Ctrl turns the cube
    // Without a view that has really turned, the checks for the reset below would prove nothing.
    ASSERT_NE(game.camera().eye.x, firstEye.x);
    // The live colours at every frame the game switch draws.
    std::vector<Vec4> faceColours;
    for (const Point at : {GamesCorner, gameTileAt(Game::Omega)}) {
        game.mouseMove({}, at.x, at.y);
        // The tick is called directly, so the item under the pointer is known before the press
        // without waiting for a timer.
        game.hoverTick();
        game.mouseDown(MouseButton::Left, {}, at.x, at.y);
        while (game.animating()) {
            // The colour is taken before the frame is advanced, so the first entry is still pure
            // Beta and the last is four fifths of the way. Omega's full colours come with the
            // final step and are checked on the scheme afterwards.
            faceColours.push_back(game.scheme().faceColour());
            game.animationFrame();
        }
        game.mouseUp(MouseButton::Left, {}, at.x, at.y);
    }
    EXPECT_EQ(game.ui().screenState, Screen::Game);
    EXPECT_EQ(game.puzzle().currentGame, Game::Omega);
    // Once the blend has ended, the previous game is Omega too, so nothing of Beta is left to
    // blend from.
    EXPECT_EQ(game.puzzle().previousGame, Game::Omega);
    EXPECT_EQ(countDrawnIn(game.buttonHeights()), 12);
    EXPECT_EQ(shown(game.scheme()), shown(schemeOf(Game::Omega)));
    EXPECT_NEAR(game.camera().eye.x, firstEye.x, 1e-4);
    EXPECT_NEAR(game.camera().eye.y, firstEye.y, 1e-4);
    EXPECT_NEAR(game.camera().eye.z, firstEye.z, 1e-4);
    // Beta's colours, then four steps of a fifth toward Omega's.
    const Vec4 beta = schemeOf(Game::Beta).faceColour();
    const Vec4 omega = schemeOf(Game::Omega).faceColour();
    // Five entries over both presses mean that opening the selection added no frame: all of them
    // belong to the switch.
    ASSERT_EQ(faceColours.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        // For k = 3 the share is 0.6, so the expected x is Beta's plus 0.6 of the distance to
        // Omega's.
        const float b = static_cast<float>(k) / 5.0f;
        EXPECT_NEAR(faceColours[k].x, beta.x + b * (omega.x - beta.x), 1e-3) << k;
        EXPECT_NEAR(faceColours[k].z, beta.z + b * (omega.z - beta.z), 1e-3) << k;
    }
}

} // namespace
} // namespace plix
