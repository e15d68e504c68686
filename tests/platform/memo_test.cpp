// The help screen's controls: read-only rule texts that pass the focus on, and the picture box that
// centres its picture in an image reaching past the box.
#include "platform/controls/memo.h"
#include "platform/controls/picture_box.h"
#include "platform/fixed_width_text.h"

#include <array>
#include <gtest/gtest.h>

namespace plix {
namespace {

using testing::FixedWidthText;

constexpr Colour Ink = packColour(140, 128, 90);
constexpr Rect MemoArea{20, 30, 120, 80};
// The lengths differ, and the first line ends in a space, so that alignment by the right edge
// shows whether that space is counted.
constexpr std::array<std::string_view, 3> Lines = {"abcd ", "ab", "abcdefgh"};

// The control painted as the layer paints it: on a surface clipped to its area.
Canvas painted(const Control& control, TextDrawer* text = nullptr) {
    // The white fill tells pixels the control never touched from the black it paints as its
    // background.
    Canvas surface;
    surface.setTextDrawer(text);
    surface.fill(White);
    surface.setClip(control.area());
    control.paint(surface);
    return surface;
}

TEST(Memo, LinesStandOneUnderTheOtherFlushToTheirSide) {
    FixedWidthText text{5, 10};
    Panel taker("ScrollBox1", Rect{0, 0, 10, 10}, Black);
    for (const TextAlignment alignment : {TextAlignment::Left, TextAlignment::Right}) {
        Memo memo("szabaly1", MemoArea, Font{}, alignment, Lines, &text, &taker);
        memo.setTextColour(Ink);
        const Canvas surface = painted(memo, &text);
        for (std::size_t i = 0; i < Lines.size(); ++i) {
            // With 5-pixel cells the lines are 25, 10 and 40 wide. Flush right, the first starts
            // 25 pixels before the margin, although its last cell is a space.
            const int width = static_cast<int>(Lines[i].size()) * 5; // trailing spaces count
            const int left = alignment == TextAlignment::Left
                                 ? MemoArea.left + Memo::TextMargin
                                 : MemoArea.right - Memo::TextMargin - width;
            const int y = MemoArea.top + 10 * static_cast<int>(i) + 5;
            // The drawer's ink is in the middle column of a cell: column 2 in the first one and
            // width - 3 in the last, such as 22 of 25. Checking both ends pins the line's place
            // and its length.
            EXPECT_EQ(surface.pixel(left + 2, y), Ink) << i;
            EXPECT_EQ(surface.pixel(left + width - 3, y), Ink) << i;
        }
        EXPECT_EQ(surface.pixel(MemoArea.left, MemoArea.bottom - 1), Black) << "black behind";
        EXPECT_EQ(surface.pixel(MemoArea.right, MemoArea.top), White) << "nothing outside";
    }
}

TEST(Memo, LinesThatWouldRunPastTheBottomCloseUpSoTheLastStillShows) {
    FixedWidthText text{5, 10};
    // Three lines share 24 pixels, so they step by 8 instead of 10. The rows checked are 35, 43
    // and 51; at the full step the last would fall on 55, below the area's end at 54, and be
    // clipped away.
    constexpr Rect Short{20, 30, 120, 54}; // 24 pixels for three lines of 10
    Memo memo("szabaly2", Short, Font{}, TextAlignment::Left, Lines, &text, nullptr);
    memo.setTextColour(Ink);
    const Canvas surface = painted(memo, &text);
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(surface.pixel(Short.left + Memo::TextMargin + 2, Short.top + 8 * line + 5), Ink)
            << line;
    }
}

TEST(Memo, AGivenPitchStepsTheLinesWhateverTheCell) {
    FixedWidthText text{5, 10};
    // The final argument is the pitch. Lines of 10 would fit this area of 50, so the step of 7
    // comes from the argument and not from a lack of room.
    Memo memo("szabaly1", MemoArea, Font{}, TextAlignment::Left, Lines, &text, nullptr, 7);
    memo.setTextColour(Ink);
    const Canvas surface = painted(memo, &text);
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(surface.pixel(MemoArea.left + Memo::TextMargin + 2, MemoArea.top + 7 * line + 5),
                  Ink)
            << line;
    }
}

TEST(Memo, PointerActivityHandsTheFocusToItsTakerSoNoCaretShows) {
    FixedWidthText text{5, 10};
    ControlLayer layer(&text);
    // The taker lies away from the pointer at (50, 50), so it can get the focus only through the
    // memo.
    Panel taker("ScrollBox1", Rect{200, 200, 210, 210}, Black);
    Memo memo("szabaly1", MemoArea, Font{}, TextAlignment::Left, Lines, &text, &taker);
    layer.add(memo);
    layer.add(taker);
    layer.setVisible(memo, true);
    layer.setVisible(taker, true);
    EXPECT_TRUE(layer.mouseMove(50, 50));
    EXPECT_EQ(layer.focus(), &taker);
    // Cleared so that the press has to hand the focus over by itself, not merely leave it where
    // the move put it.
    layer.setFocus(nullptr);
    EXPECT_TRUE(layer.mouseDown(50, 50, {}));
    EXPECT_EQ(layer.focus(), &taker);
    EXPECT_TRUE(layer.mouseUp(50, 50));
}

// The help screen's box at (152, 156), 129 x 129, with its image at (-4, -4) inside it.
constexpr Rect BoxArea{152, 156, 281, 285};
// The same size as the box but shifted by four pixels: its left and top edges are cut off by the
// box, and a strip of four stays free at the right and bottom.
constexpr Rect ImageArea{148, 152, 277, 281};

Picture plainPicture(int side) {
    Picture picture{side, side, std::vector<Colour>(static_cast<std::size_t>(side * side), Ink)};
    // The white corners mark the first and last pixel, so a picture that is shifted or cut can be
    // told from one in its place.
    picture.pixels.front() = White; // top-left
    picture.pixels.back() = White;  // bottom-right
    return picture;
}

TEST(PictureBox, APictureIsCentredInTheImageAndShowsOnlyInsideTheBox) {
    PictureBox box("ScrollBox1", BoxArea, ImageArea);
    struct Case {
        int side;
        Point topLeft;      // where the picture's first pixel lands
        Colour atBoxCorner; // what the box shows in its top-left pixel
    };
    // 121 is the largest that shows whole: centred in the image, it starts at the box's corner.
    for (const Case test : {Case{121, {152, 156}, White}, Case{120, {152, 156}, White},
                            Case{129, {148, 152}, Ink}, Case{11, {207, 211}, Black}}) {
        const Picture picture = plainPicture(test.side);
        box.setPicture(&picture);
        // The origin is the image's corner plus half the room left, rounded down. Side 120 leaves
        // 9, so 148 + 4 = 152, the same as for 121; side 11 leaves 118, so 148 + 59 = 207.
        EXPECT_EQ(box.pictureOrigin(), test.topLeft) << test.side;
        const Canvas surface = painted(box);
        const Point last{test.topLeft.x + test.side - 1, test.topLeft.y + test.side - 1};
        // At side 129 the picture starts at 148, outside the box, so the box's corner shows ink
        // from four pixels further in. At side 11 the picture does not reach the corner.
        EXPECT_EQ(surface.pixel(BoxArea.left, BoxArea.top), test.atBoxCorner) << test.side;
        EXPECT_EQ(surface.pixel(last.x, last.y), White) << test.side;
        EXPECT_EQ(surface.pixel(last.x + 1, last.y), Black) << test.side;
        EXPECT_EQ(surface.pixel(last.x - 1, last.y), Ink) << test.side;
        // The image ends four pixels before the box does, so this corner stays black even for the
        // largest picture.
        EXPECT_EQ(surface.pixel(BoxArea.right - 1, BoxArea.bottom - 1), Black) << test.side;
        EXPECT_EQ(surface.pixel(BoxArea.left - 1, BoxArea.top), White) << "nothing outside";
    }
}

TEST(PictureBox, WithoutAPictureTheBoxIsBlackAndTakesTheFocus) {
    PictureBox box("ScrollBox1", BoxArea, ImageArea);
    const Canvas surface = painted(box);
    // The middle of the box, 64 pixels in from its left and top.
    EXPECT_EQ(surface.pixel(216, 220), Black);
    EXPECT_EQ(box.focusOnPointer(true), &box);
}

} // namespace
} // namespace plix
