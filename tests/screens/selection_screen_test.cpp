// The game selection: its identification image, each row in its own game's colours, the tile under
// the pointer lifted toward white, and what a press asks of the form.
#include "panel_fixture.h"
#include "puzzle/game_traits.h"
#include "screens/selection_screen.h"

#include <array>

namespace plix {
namespace {

using Selection = test::PanelTest;
using test::Untouched;

// Middles of the four rows, 51 pixels apart, in the order of index(game).
constexpr std::array<int, 4> RowY = {155, 206, 257, 308};
constexpr int GameTileX = 126;
constexpr int HelpTileX = 307;
constexpr int DailyTileX = HelpTileX - 44;

// Reads a game's own column of the table, so expected colours do not depend on the live scheme the
// screen is given.
Vec4 gameRecord(SchemeRecord record, Game game) {
    return SchemeTable[static_cast<std::size_t>(record)][index(game)];
}

constexpr Vec4 Black4{0.0f, 0.0f, 0.0f, 0.0f};

// The tile's plain fill: the row's face colour at the panel's fade.
Vec4 plainFill(Game game) {
    // Keeps 0.8 of each channel at the panel's fade of 0.2: Alfa's face (95, 146, 170) becomes
    // (76, 116.8, 136).
    return mix(gameRecord(SchemeRecord::FaceColour, game), PanelFade, Black4);
}
// Rounding to a device colour is left to this last step, so the lifted tile's colour can be worked
// out from the unrounded fill.
Colour tileFill(Game game) {
    return deviceColour(plainFill(game));
}

TEST_F(Selection, TheIdentificationImageHoldsOnlyTheTilesAndTheDifficulties) {
    // In this mode the picture is a map for finding the item under a point: each item is painted
    // flat in its own number, 1030 to 1033 for the game tiles.
    ui.pickMode = true;
    drawGameSelection(context(), false, false);
    for (int k = 0; k < 4; ++k) {
        const auto y = static_cast<std::size_t>(k);
        EXPECT_EQ(canvas.pixel(GameTileX, RowY[y]), static_cast<Colour>(1030 + k));
        // A point near the tile's corner, to show that the number fills the tile and not just its
        // middle.
        EXPECT_EQ(canvas.pixel(GameTileX - 15, RowY[y] + 14), static_cast<Colour>(1030 + k));
        EXPECT_EQ(canvas.pixel(HelpTileX, RowY[y]), static_cast<Colour>(1050 + k));
        EXPECT_EQ(canvas.pixel(HelpTileX - 13, RowY[y] - 3), static_cast<Colour>(1050 + k));
        EXPECT_EQ(canvas.pixel(DailyTileX, RowY[y]), static_cast<Colour>(1070 + k));
    }
    for (int choice = 0; choice < 3; ++choice) {
        // The three difficulties are sampled at x = 168, 216 and 264.
        EXPECT_EQ(canvas.pixel(168 + 48 * choice, 330), static_cast<Colour>(1060 + choice));
    }
    // The frame, the close box, the title's and the names' places are all background.
    for (const Point at : {Point{80, 200}, Point{351, 81}, Point{200, 110}, Point{210, 152},
                           Point{216, 230}, Point{GameTileX, 181}}) {
        // The last point, y = 181, falls in the gap between the first two rows at 155 and 206, so
        // neighbouring tiles must not run together.
        EXPECT_EQ(canvas.pixel(at.x, at.y), Black) << at.x << "," << at.y;
    }
    EXPECT_TRUE(text.calls.empty());
    EXPECT_EQ(host.presents, 0);
}

TEST_F(Selection, EachRowShowsItsOwnGamesColoursWhateverGameIsPlayed) {
    // The live scheme is made Omega's, so a row that took its colours from there instead of from
    // its own record would fail for the other three games.
    blendScheme(scheme, Game::Omega, Game::Omega, 0.0f);
    drawGameSelection(context(), false, true);
    EXPECT_EQ(host.presents, 1);
    for (const Game game : Games) {
        const std::size_t row = index(game);
        // A corner of each tile's body, clear of its picture or mark.
        EXPECT_EQ(canvas.pixel(GameTileX - 13, RowY[row] - 13), tileFill(game)) << row;
        EXPECT_EQ(canvas.pixel(HelpTileX - 13, RowY[row] - 13), tileFill(game)) << row;
    }
    // The title, four names, four question marks, the day of the month on four calendar tiles and
    // the three difficulties.
    ASSERT_EQ(text.calls.size(), 16u);
    // The texts are recorded in drawing order: 0 is the title, 1 to 4 the names, 5 to 8 the
    // question marks, 9 to 12 the days and 13 to 15 the difficulties. Drawing them in another
    // order breaks the indices below.
    for (std::size_t tile = 9; tile < 13; ++tile) {
        EXPECT_EQ(text.calls[tile].text, "1") << "day 0, 1970-01-01";
    }
    // Texts hold one byte per letter, \xFB being ű, so they are compared as bytes and not as
    // UTF-8.
    EXPECT_EQ(text.calls[13].text, "k\xF6nny\xFB");
    EXPECT_EQ(text.calls[15].text, "neh\xE9z");
    EXPECT_EQ(text.calls[0].text, "J\xE1t\xE9kok");
    EXPECT_EQ(text.calls[0].x, 188);
    EXPECT_EQ(text.calls[0].y, 103);
    // The title, unlike the rows, follows the game whose colours are live.
    EXPECT_EQ(text.calls[0].colour,
              deviceColour(gameRecord(SchemeRecord::FaceColour, Game::Omega)));
    // Left edges of the names; they differ from row to row because the names are not set flush
    // left.
    constexpr std::array<int, 4> NameX = {202, 201, 189, 191};
    for (int k = 0; k < 4; ++k) {
        const auto row = static_cast<std::size_t>(k);
        const auto& name = text.calls[1 + row];
        EXPECT_EQ(name.text, gameTraits(Games[row]).name);
        EXPECT_EQ(name.x, NameX[row]);
        EXPECT_EQ(name.y, RowY[row] - 9);
        EXPECT_EQ(name.colour, deviceColour(gameRecord(SchemeRecord::FaceColour, Games[row])));
        EXPECT_FALSE(name.cellFill) << "names have no background";
        const auto& mark = text.calls[5 + row];
        EXPECT_EQ(mark.text, "?");
        EXPECT_EQ(mark.x, HelpTileX - 3);
        EXPECT_EQ(mark.y, RowY[row] - 14);
        // The mark uses the dim bar's fade of 0.45, not the panel's, and so keeps 0.55 of the dark
        // ink.
        EXPECT_EQ(mark.colour, deviceColour(mix(gameRecord(SchemeRecord::InkDark, Games[row]),
                                                BarFadeDim, Black4)));
    }
}

TEST_F(Selection, OnlyTheTileUnderThePointerIsLiftedTowardWhite) {
    ui.hotItem = gameTile(Game::Gamma);
    drawGameSelection(context(), false, true);
    // Lifting goes three tenths of the way to white from the already faded fill: a channel at 100
    // becomes 0.7 * 100 + 0.3 * 255 = 146.5.
    const Vec4 lifted = mix(plainFill(Game::Gamma), 0.3, Vec4{255.0f, 255.0f, 255.0f, 0.0f});
    EXPECT_EQ(canvas.pixel(GameTileX - 13, RowY[2] - 13), deviceColour(lifted));
    // The help tile of the same row and the game tile of the row above must both stay plain, so
    // the lift belongs to one tile and not to a row or column.
    EXPECT_EQ(canvas.pixel(HelpTileX - 13, RowY[2] - 13), tileFill(Game::Gamma));
    EXPECT_EQ(canvas.pixel(GameTileX - 13, RowY[1] - 13), tileFill(Game::Beta));
}

TEST_F(Selection, ClosingOnlyClearsThePanel) {
    canvas.fill(Untouched);
    drawGameSelection(context(), true, true);
    EXPECT_EQ(canvas.pixel(GameTileX, RowY[0]), Black);
    // (71, 71) is the first pixel cleared and (70, 70) the last one left alone, which pins the
    // corner of the cleared area.
    EXPECT_EQ(canvas.pixel(71, 71), Black);
    EXPECT_EQ(canvas.pixel(70, 70), Untouched);
    EXPECT_TRUE(text.calls.empty());
    EXPECT_EQ(host.presents, 0);
}

TEST_F(Selection, APressChoosesAGameOpensAHelpOrCloses) {
    struct Case {
        HotItem hot;
        Point at;
        const char* call; // null for none
    };
    // Each case sets the hot item and a matching point together, as they would be under a real
    // pointer. The number in the expected call is the index of the game or difficulty, or the
    // number of the screen.
    for (const Case test : {Case{gameTile(Game::Omega), {GameTileX, RowY[3]}, "choose 3"},
                            Case{gameTile(Game::Alfa), {GameTileX, RowY[0]}, "choose 0"},
                            Case{gameHelpTile(Game::Alfa), {HelpTileX, RowY[0]}, "help 0"},
                            Case{gameHelpTile(Game::Gamma), {HelpTileX, RowY[2]}, "help 2"},
                            Case{dailyTile(Game::Beta), {DailyTileX, RowY[1]}, "daily 1"},
                            Case{difficultyItem(Difficulty::Hard), {264, 330}, "difficulty 2"},
                            Case{HotItem::CloseBox, {351, 81}, "close to 0"},
                            Case{HotItem::Nothing, {216, 230}, nullptr}}) {
        test::RecordingActions actions;
        ui.hotItem = test.hot;
        pressGameSelection(context(), actions, test.at.x, test.at.y);
        if (test.call == nullptr) {
            EXPECT_TRUE(actions.calls.empty()) << test.call;
        } else {
            // Stops the test unless exactly one action was recorded, so that reading the first one
            // below is valid.
            ASSERT_EQ(actions.calls.size(), 1u) << test.call;
            EXPECT_EQ(actions.calls[0], test.call);
        }
    }
}

} // namespace
} // namespace plix
