#include "chrome_fixture.h"
#include "screens/frame.h"
#include "screens/layout.h"

#include <array>
#include <gtest/gtest.h>

namespace plix::test {
namespace {

// The four tile tones of Alfa's face colour at fade 0.45: B = 0.55 * face = (52.25, 80.3, 93.5).
constexpr std::array<Colour, 4> TonesAtDim{packColour(54, 82, 95), packColour(52, 80, 93),
                                           packColour(56, 84, 97), packColour(50, 78, 91)};
constexpr Colour Tone1AtDimOutline = packColour(69, 97, 110);
// Fade 0.2: B = 0.8 * face = (76, 116.8, 136).
constexpr Colour Tone1AtPanel = packColour(78, 118, 138);
constexpr Colour Tone2AtPanel = packColour(76, 116, 136);
constexpr Colour Tone3AtPanel = packColour(80, 120, 140);

constexpr Colour Black = packColour(0, 0, 0);

using FrameTest = ChromeTest;

TEST(Mix, BlendsEachChannelTowardTheBackground) {
    const Vec4 c = mix({200, 100, 50, 0}, 0.25, {40, 20, 10, 0});
    EXPECT_FLOAT_EQ(c.x, 160.0f);
    EXPECT_FLOAT_EQ(c.y, 80.0f);
    EXPECT_FLOAT_EQ(c.z, 40.0f);
}

TEST_F(FrameTest, FirstTileHasToneOneAtBothBarFadeLevels) {
    struct Case {
        float fade;
        Colour fill;
        Colour outline;
    };
    // 0.25: B = 0.75 * face = (71.25, 109.5, 127.5).
    for (const Case c : {Case{BarFadeDim, TonesAtDim[0], Tone1AtDimOutline},
                         Case{BarFadeLit, packColour(73, 111, 129), packColour(88, 126, 144)}}) {
        SCOPED_TRACE(c.fade);
        drawFrameRing(context(), 0, c.fade);
        EXPECT_EQ(canvas.pixel(9, 9), c.fill);
        EXPECT_EQ(canvas.pixel(9, 0), c.outline);
    }
}

TEST_F(FrameTest, TonesCycleAlongTheRingAndTheLaterTileOfACornerCellStands) {
    drawFrameRing(context(), 0, BarFadeDim);
    for (int i = 1; i < 8; ++i) { // tile 0 of the bottom and right rows lies in a corner cell
        SCOPED_TRACE(i);
        const int middle = i * GridUnit + 9;
        const Colour tone = TonesAtDim[static_cast<std::size_t>(i % 4)];
        EXPECT_EQ(canvas.pixel(middle, 9), tone);   // top
        EXPECT_EQ(canvas.pixel(middle, 423), tone); // bottom
        EXPECT_EQ(canvas.pixel(9, middle), tone);   // left
        EXPECT_EQ(canvas.pixel(423, middle), tone); // right
    }
    // Top-right: right tile 0, then top tile 23 (tone 4). Bottom-left: bottom 0, then left 23.
    EXPECT_EQ(canvas.pixel(423, 9), TonesAtDim[3]);
    EXPECT_EQ(canvas.pixel(9, 423), TonesAtDim[3]);
    EXPECT_EQ(canvas.pixel(216, 216), Untouched);
}

TEST_F(FrameTest, ToneCycleRestartsForEveryRing) {
    // Ten tiles a side: a cycle carried over would start the second ring at tone 3.
    drawFrameRing(context(), 7, PanelFade);
    drawFrameRing(context(), 7, PanelFade);
    EXPECT_EQ(canvas.pixel(135, 135), Tone1AtPanel);
    EXPECT_EQ(canvas.pixel(153, 135), Tone2AtPanel);
}

TEST_F(FrameTest, QuitPanelRingSpans126To306WithItsCloseBoxInTheTopRightCell) {
    ui.barFade = BarFadeLit; // a panel's close box does not follow the bar
    const ChromeContext ctx = context();
    clearPanel(ctx, 7);
    drawFrameRing(ctx, 7, PanelFade);
    drawCornerBand(ctx, BottomCorners, 7, PanelFade);
    drawCloseBox(ctx, false, 7);

    const Colour boxFill = packColour(140, 176, 192);    // 0.8 * button
    const Colour boxOutline = packColour(155, 191, 207); // + 15
    const Colour cross = packColour(76, 36, 16);         // 0.8 * dark ink
    // Cleared one pixel around the ring: 125 ... 307.
    EXPECT_EQ(canvas.pixel(124, 216), Untouched);
    EXPECT_EQ(canvas.pixel(125, 216), Black);
    EXPECT_EQ(canvas.pixel(307, 216), Black);
    EXPECT_EQ(canvas.pixel(308, 216), Untouched);
    // The ring's outer and inner edges on each axis.
    for (const int edge : {126, 144, 288, 306}) {
        SCOPED_TRACE(edge);
        EXPECT_NE(canvas.pixel(edge, 216), Black);
        EXPECT_NE(canvas.pixel(216, edge), Black);
    }
    EXPECT_EQ(canvas.pixel(145, 216), Black);
    EXPECT_EQ(canvas.pixel(170, 287), Black); // left of the bottom-left band
    // Ten tiles a side; the tenth top tile (tone 2) lies under the close box.
    EXPECT_EQ(canvas.pixel(287, 135), Tone1AtPanel); // top tile 8
    EXPECT_EQ(canvas.pixel(297, 297), Tone2AtPanel); // bottom and right tile 9
    for (const Point corner :
         {Point{288, 126}, Point{306, 126}, Point{288, 144}, Point{306, 144}}) {
        EXPECT_EQ(canvas.pixel(corner.x, corner.y), boxOutline);
    }
    EXPECT_EQ(canvas.pixel(290, 142), boxFill);
    EXPECT_EQ(canvas.pixel(293, 139), cross);   // first stroke's start
    EXPECT_EQ(canvas.pixel(302, 130), boxFill); // its end pixel stays unpainted
}

TEST_F(FrameTest, CornerBandPiecesHaveTheRingTonesInOrder) {
    drawCornerBand(context(), AllCorners, 0, BarFadeDim);
    // Pixels in the middle of pieces 1 ... 5 at the top-left corner.
    struct Piece {
        int x;
        int y;
        Colour tone;
    };
    const std::array<Piece, 5> pieces{{{21, 81, TonesAtDim[0]},
                                       {31, 67, TonesAtDim[1]},
                                       {49, 49, TonesAtDim[2]},
                                       {67, 31, TonesAtDim[3]},
                                       {81, 21, TonesAtDim[0]}}};
    for (const Piece p : pieces) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(canvas.pixel(p.x, p.y), p.tone);
        // The right-hand corners mirror about the pixel column 432.
        EXPECT_EQ(canvas.pixel(431 - p.x, p.y), p.tone);
        EXPECT_EQ(canvas.pixel(p.x, 431 - p.y), p.tone);
        EXPECT_EQ(canvas.pixel(431 - p.x, 431 - p.y), p.tone);
    }
    // Outside the strip between the diagonals at 5 and 6 units.
    EXPECT_EQ(canvas.pixel(44, 44), Untouched);
    EXPECT_EQ(canvas.pixel(55, 55), Untouched);
}

TEST_F(FrameTest, CornerBandDrawsOnlyTheChosenCorners) {
    drawCornerBand(context(), BottomCorners, 7, PanelFade);
    const int middle = 7 * GridUnit + 49; // piece 3 at inset 7
    EXPECT_EQ(canvas.pixel(middle, 431 - middle), Tone3AtPanel);
    EXPECT_EQ(canvas.pixel(431 - middle, 431 - middle), Tone3AtPanel);
    EXPECT_EQ(canvas.pixel(middle, middle), Untouched);
    EXPECT_EQ(canvas.pixel(431 - middle, middle), Untouched);
}

TEST_F(FrameTest, CloseBoxFillFollowsPressedHoverAndTheBarFade) {
    struct Case {
        float barFade;
        bool pressed;
        HotItem hotItem;
        Colour fill;
    };
    const Case cases[] = {
        {BarFadeDim, false, HotItem::Nothing, packColour(96, 121, 132)},   // 0.55 * button
        {BarFadeLit, false, HotItem::Nothing, packColour(132, 165, 180)},  // 0.75 * button
        {BarFadeDim, false, HotItem::CloseBox, packColour(121, 132, 130)}, // 0.55 * hover
        {BarFadeDim, true, HotItem::CloseBox, packColour(70, 88, 96)},     // 0.4 * button
        {BarFadeLit, true, HotItem::Nothing, packColour(105, 132, 144)},   // 0.6 * button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.barFade << " pressed " << c.pressed << " hot "
                                        << reportedNumber(c.hotItem));
        ui.barFade = c.barFade;
        ui.hotItem = c.hotItem;
        drawCloseBox(context(), c.pressed, 0);
        EXPECT_EQ(canvas.pixel(416, 16), c.fill);
        EXPECT_EQ(canvas.pixel(414, 0),
                  packColour(redOf(c.fill) + 15, greenOf(c.fill) + 15, blueOf(c.fill) + 15));
    }
}

TEST_F(FrameTest, CloseBoxCrossIsTwoStrokesWithoutTheirEndPixels) {
    drawCloseBox(context(), false, 0);
    const Colour ink = packColour(52, 24, 11); // 0.55 * dark ink
    const Colour fill = packColour(96, 121, 132);
    for (int j = 0; j < 9; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(canvas.pixel(419 + j, 13 - j), ink); // (419, 13) -> (428, 4)
        EXPECT_EQ(canvas.pixel(427 - j, 13 - j), ink); // (427, 13) -> (418, 4)
    }
    EXPECT_EQ(canvas.pixel(428, 4), fill);
    EXPECT_EQ(canvas.pixel(418, 4), fill);
    EXPECT_EQ(canvas.pixel(423, 13), fill); // between the strokes' feet
}

} // namespace
} // namespace plix::test
