/*
 * Draws the bar's controls on an in-memory canvas in Alfa colours and reads back single pixels and
 * the recorded texts. The look comes from two sides: the fade, hovered control, screen and pick
 * mode are set in ui before drawing, while pressing is mostly passed as an argument. The canvas is
 * not cleared between the cases of a test, so a drawing must paint over whatever the last one
 * left. Some tests draw the bar twice and compare the canvases pixel by pixel, and the drag area
 * is also checked without drawing.
 */
#include "chrome_fixture.h"
#include "screens/control_bar.h"
#include "screens/layout.h"

#include <gtest/gtest.h>
#include <string>

namespace plix::test {
namespace {

// Alfa at fade 0.45 unless said otherwise.
constexpr Colour Plain = packColour(96, 121, 132);     // 0.55 * button
// Channels are cut to whole numbers, not rounded: 0.55 * 238 is 130.9 and is stored as 130.
constexpr Colour Hover = packColour(121, 132, 130);    // 0.55 * hover
constexpr Colour Pressed = packColour(70, 88, 96);     // 0.4 * button
constexpr Colour LitPlain = packColour(132, 165, 180); // 0.75 * button
constexpr Colour Dark = packColour(52, 24, 11);        // 0.55 * dark ink
constexpr Colour Light = packColour(100, 72, 59);      // 0.55 * light ink
constexpr Colour Black = packColour(0, 0, 0);

// Fits drawCloseBox, which takes a third argument, to the two-parameter function pointer in the
// table below.
void closeBoxAtBar(const ChromeContext& ctx, bool pressed) {
    drawCloseBox(ctx, pressed, 0);
}

// Each control with a pixel inside its shape clear of its icon.
struct Control {
    const char* name;
    void (*draw)(const ChromeContext&, bool);
    HotItem id;
    Point inside;
};
// Several tests go through this table, so a point that falls on an icon or outside its shape would
// break more than the fill test.
const Control Controls[] = {
    {"close", closeBoxAtBar, HotItem::CloseBox, {416, 16}},
    {"new game", drawNewGameCorner, HotItem::NewGameCorner, {410, 22}},
    {"games", drawGamesCorner, HotItem::GamesCorner, {21, 21}},
    {"scores", drawScoresCorner, HotItem::ScoresCorner, {21, 410}},
    {"help", drawHelpCorner, HotItem::HelpCorner, {411, 368}},
    {"about", drawAboutBox, HotItem::AboutBox, {3, 425}},
};

using ControlBarTest = ChromeTest;

TEST_F(ControlBarTest, ControlFillIsPressedElseHoverElsePlain) {
    struct Look {
        float barFade;
        bool pressed;
        bool hovered;
        Colour fill;
    };
    // Neighbouring rows expect different fills, so a control that failed to repaint would be
    // caught by the colour left from the row before.
    const Look looks[] = {
        {BarFadeDim, false, false, Plain},
        {BarFadeLit, false, false, LitPlain},
        {BarFadeDim, false, true, Hover},
        {BarFadeDim, true, true, Pressed}, // a pressed control ignores hovering
    };
    for (const Control& control : Controls) {
        for (const Look& look : looks) {
            SCOPED_TRACE(testing::Message()
                         << control.name << " fade " << look.barFade << " pressed " << look.pressed
                         << " hovered " << look.hovered);
            ui.barFade = look.barFade;
            ui.hotItem = look.hovered ? control.id : HotItem::Nothing;
            control.draw(context(), look.pressed);
            EXPECT_EQ(canvas.pixel(control.inside.x, control.inside.y), look.fill);
        }
    }
}

TEST_F(ControlBarTest, IconsKeepTheirInksWhenPressedOrHovered) {
    struct Ink {
        Point at;
        Colour colour;
    };
    // Along row 30 the games icon is crossed from the left: the octagon at x 25, the square at 27,
    // a small square at 29. These lines are two pixels apart, so a shift of one pixel changes what
    // is read. The Plain entries are holes in the icon where the fill must show through.
    const Ink inks[] = {
        {{398, 35}, Light},  // new game: the dot's first point
        {{406, 35}, Dark},   // new game: arrowhead tip on the circle
        {{27, 30}, Light},   // games: the square's left side
        {{25, 30}, Dark},    // games: the octagon's left side
        {{29, 30}, Dark},    // games: the top-left small square
        {{31, 31}, Plain},   // inside it, the control's fill
        {{37, 37}, Plain},   // inside the bottom-right one
        {{39, 39}, Dark},    // its far corner
        {{23, 400}, Dark},   // scores: the podium's left side
        {{409, 399}, Light}, // help: the circle's first point
    };
    for (const bool pressed : {false, true}) {
        // The games corner is hovered while pressed, so its holes must show the pressed fill and
        // not the hover one.
        ui.hotItem = pressed ? HotItem::GamesCorner : HotItem::Nothing;
        // All controls are drawn before any ink is read, which also shows that none paints over a
        // neighbour's icon.
        for (const Control& control : Controls) {
            control.draw(context(), pressed);
        }
        for (const Ink& ink : inks) {
            SCOPED_TRACE(testing::Message()
                         << ink.at.x << "," << ink.at.y << " pressed " << pressed);
            const Colour expected = ink.colour == Plain && pressed ? Pressed : ink.colour;
            EXPECT_EQ(canvas.pixel(ink.at.x, ink.at.y), expected);
        }
    }
}

TEST_F(ControlBarTest, IconTextsAreDrawnOverTheControlFill) {
    // The order of these three calls is the order of the expected list, which is matched by
    // position. The about box is the one drawn pressed, so its text must have the pressed fill
    // behind it.
    drawScoresCorner(context(), false);
    drawHelpCorner(context(), false);
    drawAboutBox(context(), true);
    struct Expected {
        int x;
        int y;
        std::string text;
        int sizePoints;
        Colour colour;
        Colour cellFill;
    };
    const Expected expected[] = {
        {27, 397, "2", 7, Light, Plain},  {45, 399, "3", 5, Light, Plain},
        {35, 393, "1", 10, Dark, Plain},  {396, 385, "?", 19, Dark, Plain},
        {9, 415, "i", 12, Dark, Pressed},
    };
    // Stops the test on a wrong count, since the loop below indexes text.calls by the length of
    // the expected list.
    ASSERT_EQ(text.calls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const RecordingText::Call& call = text.calls[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.text);
        EXPECT_EQ(call.x, e.x);
        EXPECT_EQ(call.y, e.y);
        EXPECT_EQ(call.text, e.text);
        EXPECT_EQ(call.sizePoints, e.sizePoints);
        EXPECT_EQ(call.colour, e.colour);
        EXPECT_EQ(call.cellFill, e.cellFill);
    }
    // The recorded calls hold no font name, so it is read from the canvas, which still has the
    // font that was selected last.
    EXPECT_EQ(canvas.font().name, "Garamond");
}

TEST_F(ControlBarTest, BarShowsTheCloseAndAboutBoxesPressedByScreenAndNewGameByArgument) {
    struct Case {
        Screen screenState;
        bool newGamePressed;
        Colour close;
        Colour about;
        Colour newGame;
    };
    // Each pressed look must also go away again: the close box is pressed in the second row and
    // has to be Plain in the third, on the same canvas.
    const Case cases[] = {
        {Screen::Game, false, Plain, Plain, Plain},
        {Screen::Quit, false, Pressed, Plain, Plain},
        {Screen::About, false, Plain, Pressed, Plain},
        {Screen::Game, true, Plain, Plain, Pressed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << reportedNumber(c.screenState)
                                        << " new game " << c.newGamePressed);
        ui.screenState = c.screenState;
        drawControlBar(context(), c.newGamePressed);
        EXPECT_EQ(canvas.pixel(416, 16), c.close);
        EXPECT_EQ(canvas.pixel(3, 425), c.about);
        EXPECT_EQ(canvas.pixel(410, 22), c.newGame);
        EXPECT_EQ(canvas.pixel(21, 21), Plain);
        // The other two corner cells keep their ring tiles: top-left 0, bottom-right 23.
        EXPECT_EQ(canvas.pixel(9, 9), packColour(54, 82, 95));
        EXPECT_EQ(canvas.pixel(423, 423), packColour(50, 78, 91));
        EXPECT_EQ(canvas.pixel(216, 216), Untouched);
    }
}

TEST_F(ControlBarTest, PickModeDrawsTheWholeBarFlatInTheBackgroundColour) {
    ui.pickMode = true;
    // A hovered help corner and a pressed new-game corner would normally change colour; both are
    // set to show that pick mode overrides them.
    ui.hotItem = HotItem::HelpCorner;
    drawControlBar(context(), true);
    for (int y = 0; y < ClientHeight; ++y) {
        for (int x = 0; x < ClientWidth; ++x) {
            // This ring takes in its inner border line, so with a grid unit of 18 it covers 0 to
            // 18 and 414 to 432. The drag area tested below stops one pixel earlier, at 17.
            const bool ring = x <= GridUnit || y <= GridUnit || x >= ClientWidth - 1 - GridUnit ||
                              y >= ClientHeight - 1 - GridUnit;
            const Colour pixel = canvas.pixel(x, y);
            if (ring) {
                ASSERT_EQ(pixel, Black) << x << "," << y;
            } else {
                // Corner controls and band pieces reach inward past the ring, so black is allowed
                // here but not required.
                ASSERT_TRUE(pixel == Black || pixel == Untouched) << x << "," << y;
            }
        }
    }
    // Points such as (21, 21) lie inside the ring's border, where the loop above would accept an
    // unpainted pixel, so they are checked for black separately.
    for (const Control& control : Controls) {
        EXPECT_EQ(canvas.pixel(control.inside.x, control.inside.y), Black) << control.name;
    }
    EXPECT_EQ(canvas.pixel(49, 49), Black); // a band piece
    EXPECT_TRUE(text.calls.empty());
}

} // namespace
} // namespace plix::test

namespace plix::test {
namespace {

// Fills every text cell as a tall face would: far larger than the glyphs it holds.
class TallCells final : public TextDrawer {
public:
    // Ignores the font size and paints a block of 40 by 40 pixels wherever a cell fill is given.
    // It leaves its own brush and pen colours selected on the canvas.
    int drawText(Canvas& canvas, int x, int y, std::string_view, const Font&,
                 const Colour* cellFill) override {
        if (cellFill != nullptr) {
            canvas.setBrushColour(*cellFill);
            canvas.setPenColour(*cellFill);
            canvas.rectangle(x, y, x + 40, y + 40);
        }
        return 40;
    }
    TextExtent measure(std::string_view, const Font&) override { return {40, 40}; }
};

TEST_F(ControlBarTest, IconCellsStayInsideTheirControls) {
    canvas.setTextDrawer(nullptr);
    drawControlBar(context(), false);
    // A copy of the bar drawn with no texts serves as the reference for the second drawing on the
    // same canvas.
    Canvas withoutText = canvas;
    TallCells tall;
    canvas.setTextDrawer(&tall);
    drawControlBar(context(), false);
    constexpr int G = GridUnit;
    for (int y = 0; y < ClientHeight; ++y) {
        for (int x = 0; x < ClientWidth; ++x) {
            const bool inRing =
                x <= G || y <= G || x >= ClientWidth - 1 - G || y >= ClientHeight - 1 - G;
            // The about box lies within the ring and has a text of its own, so its cell may
            // differ. Elsewhere in the ring nothing may: the scores corner's "2" starts at y 397,
            // and a cell 40 pixels high would run past 414 into the ring if it were not kept
            // inside its control.
            const bool inAboutBox = x < G && y >= ClientHeight - 1 - G;
            if (inRing && !inAboutBox) {
                ASSERT_EQ(canvas.pixel(x, y), withoutText.pixel(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(BarDragArea, IsTheRingOnlyWhereNoControlIs) {
    // The pairs sit on either side of a border: (200, 17) is ring and (200, 18) is not, (413, 17)
    // is ring and (414, 17) belongs to a control. The top-left and bottom-right corners hold no
    // control and can be dragged, while the other two cannot. Coordinates -1 and 433 are just
    // outside the window.
    const struct {
        Point at;
        bool draggable;
    } cases[] = {
        {{200, 0}, true},   {{200, 17}, true},   {{0, 200}, true},   {{432, 200}, true},
        {{200, 432}, true}, {{0, 0}, true},      {{432, 432}, true}, {{17, 17}, true},
        {{200, 18}, false}, {{200, 200}, false}, {{18, 200}, false}, {{414, 200}, false},
        {{432, 0}, false},  {{413, 17}, true},   {{414, 17}, false}, {{0, 432}, false},
        {{18, 414}, false}, {{19, 432}, true},   {{-1, 200}, false}, {{433, 200}, false},
        {{200, -1}, false}, {{200, 433}, false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(isBarDragArea(test.at.x, test.at.y), test.draggable)
            << test.at.x << "," << test.at.y;
    }
}

// Every pixel a control's hover look changes belongs to that control, never to the drag area.
TEST_F(ControlBarTest, NoControlPixelIsADragArea) {
    drawControlBar(context(), false);
    const Canvas plain = canvas;
    for (const Control& control : Controls) {
        SCOPED_TRACE(control.name);
        ui.hotItem = control.id;
        // The whole bar is redrawn, so the control hovered in the previous round returns to its
        // plain look and does not count as changed.
        drawControlBar(context(), false);
        int changed = 0;
        for (int y = 0; y < ClientHeight; ++y) {
            for (int x = 0; x < ClientWidth; ++x) {
                if (canvas.pixel(x, y) != plain.pixel(x, y)) {
                    ++changed;
                    ASSERT_FALSE(isBarDragArea(x, y)) << x << "," << y;
                }
            }
        }
        // Without this the test would pass for a control whose hover look was never drawn, as no
        // pixel would differ.
        EXPECT_GT(changed, 0);
    }
}

} // namespace
} // namespace plix::test
