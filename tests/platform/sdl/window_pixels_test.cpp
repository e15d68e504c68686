#include "platform/drawing/window_size.h"
#include "platform/sdl/window_pixels.h"

#include <gtest/gtest.h>
#include <vector>

namespace plix {
namespace {

TEST(WindowPixels, PointerMapsBackToTheClientPixelItIsOver) {
    const struct {
        int window;
        int scale;
        int client;
    } cases[] = {
        {0, 1, 0},     {432, 1, 432}, {-1, 1, -1},    {0, 2, 0},      {1, 2, 0},   {2, 2, 1},
        {865, 2, 432}, {866, 2, 433}, {-1, 2, -1},    {-2, 2, -1},    {-3, 2, -2}, {23, 3, 7},
        {24, 3, 8},    {-1, 3, -1},   {3463, 8, 432}, {3464, 8, 433}, {-8, 8, -1}, {-9, 8, -2},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(clientCoordinate(test.window, test.scale), test.client)
            << test.window << " at scale " << test.scale;
    }
}

TEST(WindowPixels, DefaultScaleFitsEightyFivePercentOfTheUsableHeight) {
    const struct {
        int height;
        int scale;
    } cases[] = {{0, 1},    {600, 1},  {768, 1},  {1018, 1}, {1019, 2}, {1080, 2},
                 {1200, 2}, {1528, 2}, {1529, 3}, {2160, 4}, {4320, 8}, {100000, MaxWindowScale}};
    for (const auto& test : cases) {
        EXPECT_EQ(defaultWindowScale(test.height), test.scale) << test.height;
    }
}

TEST(WindowPixels, PresentedAreaIsClippedToTheClientArea) {
    EXPECT_EQ(clientPart(Rect{-5, -5, 2000, 2000}), (Rect{0, 0, ClientWidth, ClientHeight}));
    EXPECT_EQ(clientPart(Rect{10, 20, 30, 40}), (Rect{10, 20, 30, 40}));
}

// A small picture with a distinct colour in every pixel.
std::vector<Colour> testPicture(int width, int height) {
    std::vector<Colour> picture;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.push_back(packColour(x * 40 + 1, y * 50 + 2, (x + y) * 30 + 3));
        }
    }
    return picture;
}

TEST(WindowPixels, ConvertsOnlyTheAreaIntoEachScaledPixel) {
    const int width = 4;
    const int height = 3;
    const auto picture = testPicture(width, height);
    const PixelLayout xrgb{}; // X11's usual 24-bit format: red in bits 16-23, blue in 0-7
    for (int scale : {1, 2, 3}) {
        const int pitchWords = width * scale + 5; // rows padded, as window surfaces may be
        std::vector<std::uint32_t> window(static_cast<std::size_t>(pitchWords) * height * scale,
                                          0xDEADBEEF);
        const Rect area{1, 1, 3, 3};
        convertToWindow(picture.data(), width, area, scale, xrgb,
                        reinterpret_cast<std::uint8_t*>(window.data()), pitchWords * 4);
        for (int y = 0; y < height * scale; ++y) {
            for (int x = 0; x < pitchWords; ++x) {
                const int cx = x / scale;
                const int cy = y / scale;
                const bool inside =
                    cx >= area.left && cx < area.right && cy >= area.top && cy < area.bottom;
                std::uint32_t expected = 0xDEADBEEF;
                if (inside) {
                    const Colour c = picture[static_cast<std::size_t>(cy * width + cx)];
                    expected =
                        static_cast<std::uint32_t>(redOf(c) << 16 | greenOf(c) << 8 | blueOf(c));
                }
                ASSERT_EQ(window[static_cast<std::size_t>(y * pitchWords + x)], expected)
                    << "window pixel " << x << ", " << y << " at scale " << scale;
            }
        }
    }
}

TEST(WindowPixels, OtherFormatsAndTheirReadBack) {
    const int width = 3;
    const int height = 2;
    const auto picture = testPicture(width, height);
    const Rect all{0, 0, width, height};
    // ABGR with alpha: the canvas's own packing, alpha forced opaque.
    const PixelLayout abgr{4, 0, 8, 16, 0, 0, 0, 0xFF000000};
    std::vector<std::uint32_t> window32(static_cast<std::size_t>(width * 2 * height * 2));
    convertToWindow(picture.data(), width, all, 2, abgr,
                    reinterpret_cast<std::uint8_t*>(window32.data()), width * 2 * 4);
    EXPECT_EQ(window32[2 * width * 2 + 2], picture[width + 1] | 0xFF000000u);
    std::vector<Colour> back(picture.size());
    readFromWindow(reinterpret_cast<const std::uint8_t*>(window32.data()), width * 2 * 4, 2, abgr,
                   back.data(), width, all);
    EXPECT_EQ(back, picture);

    // RGB565: each channel keeps its high bits.
    const PixelLayout rgb565{2, 11, 5, 0, 3, 2, 3, 0};
    std::vector<std::uint16_t> window16(static_cast<std::size_t>(width * height));
    convertToWindow(picture.data(), width, all, 1, rgb565,
                    reinterpret_cast<std::uint8_t*>(window16.data()), width * 2);
    const Colour c = picture[4];
    EXPECT_EQ(window16[4], (redOf(c) >> 3 << 11 | greenOf(c) >> 2 << 5 | blueOf(c) >> 3));
    readFromWindow(reinterpret_cast<const std::uint8_t*>(window16.data()), width * 2, 1, rgb565,
                   back.data(), width, all);
    EXPECT_EQ(back[4], packColour(redOf(c) & 0xF8, greenOf(c) & 0xFC, blueOf(c) & 0xF8));
}

std::vector<Rect> boxesOf(const ChangedBoxes& changed) {
    return std::vector<Rect>(changed.begin(), changed.end());
}

// Only what changed goes to the window: each box is tight around its rows' changes, changes a few
// rows apart share one, changes outside the presented area wait for their own present, and past
// the fixed number of boxes the last one grows. What the window shows ends equal to the canvas.
TEST(WindowPixels, PresentsOnlyTheBoxesThatChanged) {
    const Rect all{0, 0, ClientWidth, ClientHeight};
    const struct {
        const char* what;
        std::vector<Rect> drawn;
        Rect presented;
        std::vector<Rect> boxes;
    } cases[] = {
        {"nothing", {}, all, {}},
        {"two apart",
         {{10, 20, 30, 40}, {200, 300, 260, 310}},
         all,
         {{10, 20, 30, 40}, {200, 300, 260, 310}}},
        {"near rows join", {{10, 20, 30, 40}, {100, 45, 120, 50}}, all, {{10, 20, 120, 50}}},
        {"outside the area",
         {{10, 20, 30, 40}, {200, 300, 260, 310}},
         {0, 0, ClientWidth, 100},
         {{10, 20, 30, 40}}},
        {"more than fit",
         {{0, 0, 1, 1},
          {0, 20, 1, 21},
          {0, 40, 1, 41},
          {0, 60, 1, 61},
          {0, 80, 1, 81},
          {0, 100, 1, 101},
          {0, 120, 1, 121},
          {0, 140, 1, 141},
          {5, 160, 6, 161}},
         all,
         {{0, 0, 1, 1},
          {0, 20, 1, 21},
          {0, 40, 1, 41},
          {0, 60, 1, 61},
          {0, 80, 1, 81},
          {0, 100, 1, 101},
          {0, 120, 1, 121},
          {0, 140, 6, 161}}},
    };
    Canvas canvas;
    canvas.fill(Black);
    for (const auto& test : cases) {
        std::vector<Colour> shown(static_cast<std::size_t>(ClientWidth) * ClientHeight);
        copyToShownPicture(shown.data(), canvas, all);
        canvas.setBrushColour(White);
        canvas.setPenColour(White);
        for (const Rect& box : test.drawn) {
            canvas.rectangle(box.left, box.top, box.right, box.bottom);
        }
        EXPECT_EQ(boxesOf(updateShownPicture(shown.data(), canvas, test.presented)), test.boxes)
            << test.what;
        EXPECT_TRUE(boxesOf(updateShownPicture(shown.data(), canvas, test.presented)).empty())
            << test.what << ": the window did not get all of it";
        canvas.fill(Black);
    }
}

} // namespace
} // namespace plix
