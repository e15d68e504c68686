/*
 * Tests the arithmetic between the fixed-size client picture and a window that shows it enlarged.
 * One group of tests covers geometry: the scale and position of the picture, pointer positions,
 * resize edges, and whether a saved place is still on a display. The other covers pixels:
 * converting an area into a window's format and back, and finding the boxes that changed since the
 * last present. Rectangles are half-open throughout, with right and bottom just outside the area.
 */
#include "platform/drawing/window_size.h"
#include "platform/sdl/window_pixels.h"

#include <gtest/gtest.h>
#include <vector>

namespace plix {
namespace {

TEST(WindowPixels, PointerMapsBackToTheClientPixelItIsOver) {
    // The division must round down, not towards zero. Window pixel -1 at scale 2 belongs to client
    // pixel -1, where plain integer division would give 0 and so count a point outside the picture
    // as its first column. With an offset, 64 - 67 = -3 gives -2.
    const struct {
        int window;
        int offset;
        int scale;
        int client;
    } cases[] = {
        {0, 0, 1, 0},    {432, 0, 1, 432}, {-1, 0, 1, -1},    {0, 0, 2, 0},
        {1, 0, 2, 0},    {2, 0, 2, 1},     {865, 0, 2, 432},  {866, 0, 2, 433},
        {-1, 0, 2, -1},  {-2, 0, 2, -1},   {-3, 0, 2, -2},    {23, 0, 3, 7},
        {24, 0, 3, 8},   {-1, 0, 3, -1},   {3463, 0, 8, 432}, {3464, 0, 8, 433},
        {-8, 0, 8, -1},  {-9, 0, 8, -2},   {67, 67, 2, 0},    {66, 67, 2, -1},
        {65, 67, 2, -1}, {64, 67, 2, -2},  {932, 67, 2, 432}, {933, 67, 2, 433},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(clientCoordinate(test.window, test.offset, test.scale), test.client)
            << test.window << " from " << test.offset << " at scale " << test.scale;
    }
}

// The picture takes the largest whole scale that fits both ways and stands centred; a pointer on
// its corners maps back to the corner pixels.
TEST(WindowPixels, ThePictureFitsAtAWholeScaleCentredInAnyWindow) {
    // The smaller of the two scales wins: 1000 x 700 has room for 2 across but only 1 down. At
    // scale 1 the 433 pixels leave 567 across and 267 down, and halving rounds down to 283 and
    // 133. The 20000 row shows the scale stopping at its maximum.
    const struct {
        int width;
        int height;
        PictureFit fit;
    } cases[] = {
        {433, 433, {1, 0, 0}},
        {1000, 700, {1, 283, 133}},
        {866, 866, {2, 0, 0}},
        {1000, 900, {2, 67, 17}},
        {865, 2000, {1, 216, 783}},
        {1600, 1200, {2, 367, 167}},
        {1920, 1080, {2, 527, 107}},
        {3840, 2160, {4, 1054, 214}},
        {7680, 4320, {8, 2108, 428}},
        {20000, 20000, {MaxWindowScale, 8268, 8268}},
        // Smaller than the picture (a window manager that ignores the minimum size): its top-left.
        {300, 200, {1, 0, 0}},
    };
    for (const auto& test : cases) {
        const PictureFit fit = fitPicture(test.width, test.height);
        EXPECT_EQ(fit, test.fit) << test.width << " x " << test.height;
        // In a window smaller than the picture the far corner lies outside, so the checks below
        // cannot hold.
        if (test.width < ClientWidth || test.height < ClientHeight) {
            continue;
        }
        // The last window column the picture covers. For 1000 x 900 that is 67 + 433 * 2 - 1 =
        // 932, which must map to client column 432.
        const int lastX = fit.left + ClientWidth * fit.scale - 1;
        const int lastY = fit.top + ClientHeight * fit.scale - 1;
        EXPECT_LE(lastX, test.width - 1);
        EXPECT_LE(lastY, test.height - 1);
        EXPECT_EQ(clientCoordinate(fit.left, fit.left, fit.scale), 0);
        EXPECT_EQ(clientCoordinate(lastX, fit.left, fit.scale), ClientWidth - 1);
        EXPECT_EQ(clientCoordinate(lastY, fit.top, fit.scale), ClientHeight - 1);
        // Positions just outside are not clamped: they give ClientWidth and -1, so a caller can
        // tell that the pointer has left the picture.
        EXPECT_EQ(clientCoordinate(lastX + 1, fit.left, fit.scale), ClientWidth);
        EXPECT_EQ(clientCoordinate(fit.left - 1, fit.left, fit.scale), -1);
    }
}

TEST(WindowPixels, ResizeHandlesLieAlongTheWindowsEdges) {
    // With a border of 6 in a window of 1000 x 700, the left band is 0 to 5 and the right one 994
    // to 999. A corner is where two bands overlap, so 5, 5 is still TopLeft and 6, 6 is already
    // inside.
    const struct {
        int x;
        int y;
        WindowEdge edge;
    } cases[] = {
        {0, 0, WindowEdge::TopLeft},    {5, 5, WindowEdge::TopLeft},
        {6, 6, WindowEdge::None},       {500, 0, WindowEdge::Top},
        {999, 0, WindowEdge::TopRight}, {994, 350, WindowEdge::Right},
        {993, 350, WindowEdge::None},   {0, 699, WindowEdge::BottomLeft},
        {500, 694, WindowEdge::Bottom}, {999, 699, WindowEdge::BottomRight},
        {3, 350, WindowEdge::Left},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(windowEdgeAt(test.x, test.y, 1000, 700, 6), test.edge)
            << test.x << ", " << test.y;
    }
}

TEST(WindowPixels, APlaceIsRestoredOnlyWhereADisplayShowsEnoughOfTheWindowToGrip) {
    // Two displays side by side, given by their edges: the second begins at x 1920 and is taller
    // than the first.
    const Rect displays[] = {{0, 0, 1920, 1080}, {1920, 0, 3840, 2160}};
    // The visible part must be large enough both ways: 66 x 66 pixels will do, but 63 x 66 will
    // not. The window at 1900, 1100 starts below the first display, whose bottom is 1080, so only
    // the second one can make it reachable.
    const struct {
        Rect window;
        bool reachable;
    } cases[] = {
        {{100, 100, 966, 966}, true},
        {{3000, 1500, 3866, 2366}, true},  // on the second display, partly below it
        {{-800, -800, 66, 66}, true},      // just a grip's corner shows
        {{-800, -800, 63, 66}, false},     // less than a grip
        {{1900, 1100, 2766, 1966}, true},  // on the second display's lower part
        {{5000, 100, 5866, 966}, false},   // right of every display
        {{100, -3000, 966, -2134}, false}, // above every display
    };
    for (const auto& test : cases) {
        EXPECT_EQ(reachableOnDisplays(test.window, displays, 2), test.reachable)
            << test.window.left << ", " << test.window.top;
    }
    // The count decides, not the array: with 0 the displays that are passed must be ignored.
    EXPECT_FALSE(reachableOnDisplays(Rect{0, 0, 433, 433}, displays, 0)) << "no display at all";
}

TEST(WindowPixels, DefaultScaleFitsEightyFivePercentOfTheUsableHeight) {
    // The pairs sit on either side of a step. 85% of 1018 is 865.3, just short of the 866 that
    // scale 2 needs, while 1019 gives 866.15. Scale 3 needs 1299, which 1529 reaches with 1299.65.
    // The result is never below 1, even for a height of 0, nor above the maximum.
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
    // A rectangle that reaches past each side shrinks to the whole client area, while one that
    // lies inside comes back unchanged.
    EXPECT_EQ(clientPart(Rect{-5, -5, 2000, 2000}), (Rect{0, 0, ClientWidth, ClientHeight}));
    EXPECT_EQ(clientPart(Rect{10, 20, 30, 40}), (Rect{10, 20, 30, 40}));
}

// A small picture with a distinct colour in every pixel.
std::vector<Colour> testPicture(int width, int height) {
    std::vector<Colour> picture;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red depends on x alone and green on y alone, so no two pixels are equal. The factors
            // are small enough for the pictures used here: at 4 x 3 the largest channel is 5 * 30
            // + 3 = 153.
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
        // The filler marks words that must not be touched. It has bits set in the top byte, so a
        // converted pixel that kept them would differ from the expected value.
        std::vector<std::uint32_t> window(static_cast<std::size_t>(pitchWords) * height * scale,
                                          0xDEADBEEF);
        const Rect area{1, 1, 3, 3};
        // The last argument is the row pitch in bytes, hence four times the count in words.
        convertToWindow(picture.data(), width, area, scale, xrgb,
                        reinterpret_cast<std::uint8_t*>(window.data()), pitchWords * 4);
        for (int y = 0; y < height * scale; ++y) {
            for (int x = 0; x < pitchWords; ++x) {
                // Every window pixel is checked, the padding included. Padding columns divide to a
                // cx of at least 4, which lies outside the area, so they are expected to keep the
                // filler.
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
    // Window row 2, column 2 at scale 2 is client pixel 1, 1. In the window that is element 2 * 6
    // + 2 = 14, in the picture element 3 + 1 = 4.
    EXPECT_EQ(window32[2 * width * 2 + 2], picture[width + 1] | 0xFF000000u);
    std::vector<Colour> back(picture.size());
    readFromWindow(reinterpret_cast<const std::uint8_t*>(window32.data()), width * 2 * 4, 2, abgr,
                   back.data(), width, all);
    // The comparison is exact, so reading back must give one pixel for each 2 x 2 block and drop
    // the alpha bits that were added.
    EXPECT_EQ(back, picture);

    // RGB565: each channel keeps its high bits.
    const PixelLayout rgb565{2, 11, 5, 0, 3, 2, 3, 0};
    std::vector<std::uint16_t> window16(static_cast<std::size_t>(width * height));
    convertToWindow(picture.data(), width, all, 1, rgb565,
                    reinterpret_cast<std::uint8_t*>(window16.data()), width * 2);
    const Colour c = picture[4];
    // The pixel is 41, 52, 63. Dropping 3, 2 and 3 low bits leaves 5, 13 and 7, which are then
    // shifted to bits 11, 5 and 0.
    EXPECT_EQ(window16[4], (redOf(c) >> 3 << 11 | greenOf(c) >> 2 << 5 | blueOf(c) >> 3));
    readFromWindow(reinterpret_cast<const std::uint8_t*>(window16.data()), width * 2, 1, rgb565,
                   back.data(), width, all);
    // The dropped bits come back as zeros, not as an estimate: 41, 52, 63 returns as 40, 52, 56.
    EXPECT_EQ(back[4], packColour(redOf(c) & 0xF8, greenOf(c) & 0xFC, blueOf(c) & 0xF8));
}

// Copies the boxes into a vector, which can be compared with the expected list in one step.
std::vector<Rect> boxesOf(const ChangedBoxes& changed) {
    return std::vector<Rect>(changed.begin(), changed.end());
}

// Only what changed goes to the window: each box is tight around its rows' changes, changes a few
// rows apart share one, changes outside the presented area wait for their own present, and past
// the fixed number of boxes the last one grows. What the window shows ends equal to the canvas.
TEST(WindowPixels, PresentsOnlyTheBoxesThatChanged) {
    const Rect all{0, 0, ClientWidth, ClientHeight};
    // Rows 40 and 45 are near enough to share a box, which then spans both changes across: 10 to
    // 120. Gaps of 19 rows keep boxes apart. The last case has nine changes for eight boxes, so
    // the eighth grows from row 140 down to 161 and right to 6.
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
        // Taken before anything is drawn, so the shown picture equals the canvas and only this
        // case's rectangles count as changes.
        copyToShownPicture(shown.data(), canvas, all);
        // Pen and brush are the same colour, so border and inside both change and the whole
        // rectangle is expected as one box.
        canvas.setBrushColour(White);
        canvas.setPenColour(White);
        for (const Rect& box : test.drawn) {
            canvas.rectangle(box.left, box.top, box.right, box.bottom);
        }
        EXPECT_EQ(boxesOf(updateShownPicture(shown.data(), canvas, test.presented)), test.boxes)
            << test.what;
        // The first call also brought the shown picture up to date within the presented area, so
        // repeating it must find nothing left.
        EXPECT_TRUE(boxesOf(updateShownPicture(shown.data(), canvas, test.presented)).empty())
            << test.what << ": the window did not get all of it";
        // Back to black, or the next case's rectangles would be white on white and count as no
        // change.
        canvas.fill(Black);
    }
}

} // namespace
} // namespace plix
