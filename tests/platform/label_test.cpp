/*
 * Checks where a Label places its caption, what it paints and how it answers the mouse. A text
 * drawer with cells of a fixed size makes the positions countable. The painting test reads the
 * canvas pixel by pixel, while the mouse test goes through a ControlLayer, where the label must be
 * made visible before it gets a press.
 */
#include "platform/controls/label.h"
#include "platform/fixed_width_text.h"

#include <gtest/gtest.h>

namespace plix {
namespace {

using testing::FixedWidthText;

constexpr Rect LabelArea{152, 197, 281, 215}; // 129 wide, as the credits labels are
constexpr Colour Ink = packColour(200, 180, 90);

TEST(Label, PaintsItsCaptionCentredOnBlackAndOnlyInsideItsArea) {
    FixedWidthText text{6, 12};
    Font font;
    font.sizePixels = 16;
    Label label("Label2", LabelArea, font, "a PLIX fejleszt\xF5i", &text);
    label.setTextColour(Ink);
    // 17 characters of 6 pixels: 102 wide, 27 left over, 13 of them on the left.
    EXPECT_EQ(label.captionLeft(), LabelArea.left + 13);

    Canvas surface;
    surface.fill(White);
    surface.setTextDrawer(&text);
    surface.setClip(label.area());
    label.paint(surface);
    surface.resetClip();
    // The scan goes one pixel past the area on each side, where the white fill must survive.
    // Inside, a 6-pixel cell shows ink in column 3 of row 5. Left of the caption the remainder is
    // negative or zero, so the ink test needs no lower bound.
    for (int y = LabelArea.top - 1; y <= LabelArea.bottom; ++y) {
        for (int x = LabelArea.left - 1; x <= LabelArea.right; ++x) {
            const bool inside = label.contains(x, y);
            const Colour pixel = surface.pixel(x, y);
            if (!inside) {
                EXPECT_EQ(pixel, White) << x << "," << y;
            } else if (y == LabelArea.top + 5 && (x - label.captionLeft()) % 6 == 3 &&
                       x < label.captionLeft() + 102) {
                EXPECT_EQ(pixel, Ink) << x << "," << y;
            } else {
                EXPECT_EQ(pixel, Black) << x << "," << y;
            }
        }
    }
}

// The credits' labels are two pixels shorter than their faces' cells: the descenders must show.
TEST(Label, ACellTallerThanTheAreaEndsAtTheAreasBottom) {
    FixedWidthText tall{6, 21};
    Label label("Label2", LabelArea, Font{}, "j", &tall);
    // The area is 18 high: a 21-pixel cell starts at 215 - 21 = 194, three above the top, while a
    // 12-pixel one starts at the top itself, 197.
    EXPECT_EQ(label.captionTop(), LabelArea.bottom - 21);
    FixedWidthText shorter{6, 12};
    Label fitting("Label2", LabelArea, Font{}, "j", &shorter);
    EXPECT_EQ(fitting.captionTop(), LabelArea.top);
}

TEST(Label, APressOverAVisibleLabelIsTheLabelsAndMovesNoFocus) {
    FixedWidthText text{6, 12};
    ControlLayer layer(&text);
    Label label("Label1", LabelArea, Font{}, "help:", &text);
    layer.add(label);
    EXPECT_FALSE(layer.mouseDown(200, 200, {}));
    layer.setVisible(label, true);
    EXPECT_TRUE(layer.mouseDown(200, 200, {}));
    EXPECT_TRUE(layer.mouseUp(200, 200));
    EXPECT_EQ(layer.focus(), nullptr);
}

} // namespace
} // namespace plix
