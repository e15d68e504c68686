/*
 * Renders the icon at many sizes and checks its pixels by alpha and colour. Large icons have
 * blended edges and a free margin, while small ones use a few flat colours with no partial alpha
 * and reach both side edges. Sizes of zero or less give no pixels at all.
 */
#include "render/icon.h"

#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace plix {
namespace {

struct Pixel {
    int red, green, blue, alpha;
};

// Pixels are stored row by row, four values each: at size 16, (2, 1) starts at (16 + 2) * 4 = 72
// and its alpha is at 75. Both x and y must lie in 0 to size - 1, as nothing here checks them.
Pixel pixelAt(const IconImage& icon, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * icon.size + x) * 4;
    return {icon.rgba[at], icon.rgba[at + 1], icon.rgba[at + 2], icon.rgba[at + 3]};
}

TEST(IconTest, TheCubeFillsThePictureInsideItsMarginOnTransparency) {
    for (const int size : {64, 256}) {
        SCOPED_TRACE(size);
        const IconImage icon = renderIcon(size);
        ASSERT_EQ(icon.size, size);
        ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size) * size * 4);

        // The bounds start inside out, so an icon with no visible pixel yields a span of -size and
        // fails the size check.
        int left = size, right = -1, top = size, bottom = -1, partial = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int alpha = pixelAt(icon, x, y).alpha;
                if (alpha > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
                partial += alpha > 0 && alpha < 255 ? 1 : 0;
            }
        }
        EXPECT_EQ(pixelAt(icon, 0, 0).alpha, 0) << "the corners show the desktop behind";
        EXPECT_EQ(pixelAt(icon, size - 1, size - 1).alpha, 0);
        // Only the longer span has to reach 15/16 of the side, 60 of 64 or 240 of 256, since the
        // cube's outline need not be as wide as it is high.
        EXPECT_GE(std::max(right - left, bottom - top) + 1, size * 15 / 16)
            << "the cube is as large as the picture allows";
        EXPECT_GT(partial, 0) << "edges blend into the background";

        const Pixel centre = pixelAt(icon, size / 2, size / 2);
        EXPECT_EQ(centre.alpha, 255);
        EXPECT_GT(centre.green, centre.red) << "Beta's cube is green";
        EXPECT_GT(centre.green, centre.blue);
    }
}

TEST(IconTest, BigIconKeepsItsMarginFree) {
    // Walks all four border lines at once; even a faintly blended edge pixel there fails, as alpha
    // must be exactly 0.
    const IconImage icon = renderIcon(256);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(pixelAt(icon, i, 0).alpha, 0) << "top row, x " << i;
        EXPECT_EQ(pixelAt(icon, i, 255).alpha, 0) << "bottom row, x " << i;
        EXPECT_EQ(pixelAt(icon, 0, i).alpha, 0) << "left column, y " << i;
        EXPECT_EQ(pixelAt(icon, 255, i).alpha, 0) << "right column, y " << i;
    }
}

// The menu, panel and launcher sizes: a few flat shapes in clearly different shades, every pixel
// either the cube's or the desktop's, the cube from edge to edge.
TEST(IconTest, SmallIconsAreAFewSharpShapes) {
    for (const int size : {16, 22, 24, 32, 48}) {
        SCOPED_TRACE(size);
        const IconImage icon = renderIcon(size);
        std::set<std::tuple<int, int, int>> colours;
        int darkest = 255, brightest = 0, left = size, right = -1;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Pixel pixel = pixelAt(icon, x, y);
                ASSERT_TRUE(pixel.alpha == 0 || pixel.alpha == 255) << x << "," << y;
                // Transparent pixels are skipped so that their stored colour counts neither as a
                // shade nor towards the bounds.
                if (pixel.alpha == 0) {
                    continue;
                }
                colours.insert({pixel.red, pixel.green, pixel.blue});
                // Green stands in for brightness, being the strongest channel of the green cube.
                darkest = std::min(darkest, pixel.green);
                brightest = std::max(brightest, pixel.green);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        // One outline, three faces, three button shades and one pushed-in button make 8.
        EXPECT_LE(colours.size(), 8u) << "outline, three faces, their buttons and the one in";
        EXPECT_GE(brightest - darkest, 160) << "outline, faces and buttons stand apart";
        EXPECT_EQ(left, 0);
        EXPECT_EQ(right, size - 1);
        EXPECT_EQ(pixelAt(icon, 0, 0).alpha, 0);
        EXPECT_EQ(pixelAt(icon, size - 1, size - 1).alpha, 0);
    }
}

TEST(IconTest, NoSizeGivesAnEmptyPicture) {
    EXPECT_TRUE(renderIcon(0).rgba.empty());
    EXPECT_TRUE(renderIcon(-3).rgba.empty());
    // The smallest real icon is one pixel, 1 * 1 * 4 values.
    EXPECT_EQ(renderIcon(1).rgba.size(), 4u);
}

} // namespace
} // namespace plix
