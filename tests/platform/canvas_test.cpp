/*
 * Checks the drawing surface by drawing on it and reading its pixels back: filled and outlined
 * polygons, rectangles, lines, clipping, blending, text calls and the reported drawn area. Brush
 * and pen get different colours, so a pixel tells whether fill or outline painted it last.
 * Expected pixels come either from limits written out in the test or from a slow second
 * implementation, in which an exact inside test and a plain line walk together make a reference
 * polygon. Random shapes from a fixed seed are then drawn both ways and compared.
 */
#include "platform/drawing/canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

namespace plix {
namespace {

constexpr Colour Red = packColour(255, 0, 0);
constexpr Colour Green = packColour(0, 255, 0);
constexpr Colour Blue = packColour(0, 0, 255);

// The canvas comes back black outside anything drawn, which the tests count on, and with a solid
// brush, since setting a colour makes it solid.
Canvas canvasWith(Colour brush, Colour pen) {
    Canvas canvas;
    canvas.setBrushColour(brush);
    canvas.setPenColour(pen);
    return canvas;
}

// Scans the full default size, so it is meant for canvases made without a size of their own.
int countPixels(const Canvas& canvas, Colour colour) {
    int count = 0;
    for (int y = 0; y < Canvas::Height; ++y) {
        for (int x = 0; x < Canvas::Width; ++x) {
            count += canvas.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// Even-odd test of the pixel centre (x + 0.5, y + 0.5) in exact integer arithmetic: an edge counts
// when it crosses the centre line at or left of the centre, which includes left boundaries and
// excludes right ones.
bool centreInside(const std::vector<Point>& polygon, int x, int y) {
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Point upper = polygon[i];
        Point lower = polygon[(i + 1) % polygon.size()];
        if (upper.y > lower.y) {
            std::swap(upper, lower);
        }
        // Pixel centres lie at y + 0.5 and corners at whole numbers, so no corner is ever on the
        // centre line and this range is exact. Horizontal edges have upper.y equal to lower.y and
        // always drop out here.
        if (y < upper.y || y >= lower.y) {
            continue;
        }
        const std::int64_t dy = lower.y - upper.y;
        const std::int64_t dx = lower.x - upper.x;
        // The edge meets the centre line at upper.x + (y + 0.5 - upper.y) * dx / dy; multiplying
        // by 2 * dy removes the fractions. For the edge (0, 0) to (4, 2) and y = 0 this gives 4,
        // meaning x = 1.
        const std::int64_t crossingTimes2dy = 2 * upper.x * dy + (2 * (y - upper.y) + 1) * dx;
        // The right side is the centre x + 0.5 on the same scale. In that example pixel 0 gives 2,
        // which is less than 4, so the edge does not count; pixel 1 gives 6 and it does. After the
        // swap dy is positive, so the comparison keeps its direction.
        if (crossingTimes2dy <= (2 * x + 1) * dy) {
            inside = !inside;
        }
    }
    return inside;
}

TEST(CanvasPolygon, SquareFillsRightAndBottomExclusiveWithOutlineOnTop) {
    Canvas canvas = canvasWith(Red, Green);
    const Point square[] = {{100, 100}, {110, 100}, {110, 110}, {100, 110}};
    canvas.polygon(square);
    for (int y = 95; y < 116; ++y) {
        for (int x = 95; x < 116; ++x) {
            // Each side paints from its start vertex up to, not including, the next one.
            const bool outline =
                (y == 100 && x >= 100 && x <= 109) || (x == 110 && y >= 100 && y <= 109) ||
                (y == 110 && x >= 101 && x <= 110) || (x == 100 && y >= 101 && y <= 110);
            const bool fill = x >= 100 && x <= 109 && y >= 100 && y <= 109;
            // Outline is tested first because it covers the fill along the top and left sides, as
            // at (105, 100). The right and bottom sides lie at 110, just outside the fill.
            const Colour expected = outline ? Green : fill ? Red : Black;
            ASSERT_EQ(canvas.pixel(x, y), expected) << "at " << x << "," << y;
        }
    }
}

TEST(CanvasPolygon, FillMatchesEvenOddRuleAtPixelCentres) {
    const std::vector<std::vector<Point>> cases = {
        // Skewed triangle: crossings fall between pixel centres and exactly on them.
        {{203, 101}, {251, 133}, {190, 160}},
        // Self-intersecting five-pointed star: its middle pentagon is outside under even-odd.
        {{300, 100}, {330, 190}, {255, 135}, {345, 135}, {270, 190}},
        // Square with a square hole, joined to its outline by a bridge walked both ways.
        {{400, 100},
         {440, 100},
         {440, 140},
         {400, 140},
         {400, 100},
         {410, 110},
         {410, 130},
         {430, 130},
         {430, 110},
         {410, 110}},
        // Thin sliver of a cube face seen edge-on.
        {{500, 100}, {560, 109}, {561, 113}, {501, 104}},
        // Running straight down on one side and zig-zagging on the other, crossing itself.
        {{600, 100}, {640, 130}, {590, 160}, {650, 190}},
        // A flat top and a slanted bottom, corners given clockwise.
        {{700, 100}, {740, 100}, {745, 150}, {695, 170}},
    };
    for (const auto& polygon : cases) {
        Canvas canvas = canvasWith(Red, Green);
        canvas.polygon(polygon);
        int filled = 0;
        for (int y = 90; y < 200; ++y) {
            // The window is placed from the first corner; 60 columns left and 69 right of it hold
            // each of the shapes above.
            for (int x = polygon[0].x - 60; x < polygon[0].x + 70; ++x) {
                const Colour colour = canvas.pixel(x, y);
                const bool inside = centreInside(polygon, x, y);
                filled += colour == Red ? 1 : 0;
                if (inside) {
                    // The outline may cover a fill pixel, nothing else may.
                    ASSERT_TRUE(colour == Red || colour == Green) << x << "," << y;
                } else {
                    // Green is allowed outside, since the outline's right and bottom sides fall
                    // beyond the filled pixels.
                    ASSERT_NE(colour, Red) << x << "," << y;
                }
            }
        }
        // Without this, a polygon that painted outline alone would pass the loop above.
        EXPECT_GT(filled, 0);
    }
    Canvas star = canvasWith(Red, Green);
    star.polygon(cases[1]);
    EXPECT_EQ(star.pixel(300, 150), Black) << "middle of the star";
    EXPECT_EQ(star.pixel(300, 115), Red) << "top point of the star";
    Canvas holed = canvasWith(Red, Green);
    holed.polygon(cases[2]);
    EXPECT_EQ(holed.pixel(420, 120), Black) << "inside the hole";
    EXPECT_EQ(holed.pixel(405, 120), Red) << "in the ring";
}

TEST(CanvasPolygon, ClearBrushDrawsOnlyTheOutline) {
    Canvas canvas;
    canvas.fill(Blue);
    canvas.setPenColour(Green);
    canvas.setBrushColour(Red);
    // The style is set after the colour because setting a colour turns the brush solid again.
    canvas.setBrushStyle(BrushStyle::Clear);
    const Point triangle[] = {{10, 10}, {50, 10}, {10, 50}};
    canvas.polygon(triangle);
    EXPECT_EQ(canvas.pixel(20, 20), Blue);
    EXPECT_EQ(canvas.pixel(30, 10), Green);
    EXPECT_EQ(countPixels(canvas, Red), 0);
}

TEST(CanvasPolygon, DegenerateShapesPaintNoFill) {
    const std::vector<std::vector<Point>> cases = {
        {},
        {{5, 5}},
        {{5, 5}, {20, 9}},
        {{7, 7}, {7, 7}, {7, 7}, {7, 7}},
        {{10, 30}, {20, 30}, {40, 30}},
        {{10, 40}, {20, 50}, {30, 60}},
    };
    for (const auto& polygon : cases) {
        Canvas canvas = canvasWith(Red, Green);
        canvas.polygon(polygon);
        EXPECT_EQ(countPixels(canvas, Red), 0) << polygon.size() << " points";
    }
    Canvas collinear = canvasWith(Red, Green);
    collinear.polygon(cases[4]);
    // The sides paint 10 to 19, then 20 to 39, and the closing side paints 40 back to 11. Together
    // they cover 10 to 40, which is 31 pixels.
    EXPECT_EQ(countPixels(collinear, Green), 31) << "the outline runs 10 ... 40 and back";
}

TEST(CanvasPolygon, ManyPointsFillWhileRowsHaveFewCrossings) {
    std::vector<Point> circle;
    for (int i = 0; i < 300; ++i) {
        const double angle = 2 * std::numbers::pi * i / 300;
        // Rounding to whole pixels makes some corners nearly collinear, but the shape stays round,
        // so a row meets only its left and right flanks.
        circle.push_back({500 + static_cast<int>(std::lround(100 * std::cos(angle))),
                          400 + static_cast<int>(std::lround(100 * std::sin(angle)))});
    }
    Canvas canvas = canvasWith(Red, Green);
    canvas.polygon(circle);
    EXPECT_EQ(canvas.pixel(500, 400), Red);
    EXPECT_EQ(canvas.pixel(450, 360), Red);
    EXPECT_EQ(canvas.pixel(390, 400), Black);

    // A comb with more teeth than the crossing buffer holds must still stay safe.
    std::vector<Point> comb = {{0, 700}, {1000, 700}};
    // Each tooth adds a tip at row 600 and a notch at row 690, so rows 600 to 689 each cross two
    // flanks of 100 teeth, 200 crossings in all.
    for (int tooth = 99; tooth >= 0; --tooth) {
        comb.push_back({tooth * 10 + 5, 600});
        comb.push_back({tooth * 10, 690});
    }
    canvas.polygon(comb);
    // This pixel is above the comb, so it must still show the circle's fill.
    EXPECT_EQ(canvas.pixel(500, 400), Red);
}

TEST(CanvasPolygon, IdentificationColoursReadBackExactly) {
    Canvas canvas;
    for (int id = 0; id <= 53; ++id) {
        // The number itself is the colour, so a single changed bit would read back as another id.
        const Colour colour = 1000 + id;
        canvas.setBrushColour(colour);
        // With pen and brush alike, an outline pixel gives the same id as the inside.
        canvas.setPenColour(colour);
        // Ten quads to a row, 40 pixels apart and at most 30 wide, do not touch. Id 53 goes to
        // left 120, top 200.
        const int left = id % 10 * 40;
        const int top = id / 10 * 40;
        const Point quad[] = {
            {left, top}, {left + 30, top + 5}, {left + 25, top + 30}, {left + 2, top + 28}};
        canvas.polygon(quad);
    }
    // Reading starts after the last quad is drawn, so a later quad that spilled over an earlier
    // one would show.
    for (int id = 0; id <= 53; ++id) {
        const int left = id % 10 * 40;
        const int top = id / 10 * 40;
        EXPECT_EQ(canvas.pixel(left + 15, top + 15), 1000u + id);
        EXPECT_EQ(canvas.pixel(left, top), 1000u + id);
    }
}

// The straightforward definition of a side: step i of the longer axis moves the shorter one by
// i * minor / major rounded half up, for every step before the end point.
void referenceLine(Canvas& canvas, Point from, Point to, Colour colour) {
    // Widening before the subtraction lets the corners lie anywhere in the int range without
    // overflow in the difference.
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    // Equal lengths count as x-major; on such a diagonal both choices give the same pixels.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = std::llabs(xMajor ? dx : dy);
    const std::int64_t minor = std::llabs(xMajor ? dy : dx);
    const int xStep = dx < 0 ? -1 : 1;
    const int yStep = dy < 0 ? -1 : 1;
    // A side of zero length has major 0, so the loop does not run and the division by major is
    // never reached.
    for (std::int64_t i = 0; i < major; ++i) {
        const auto along = static_cast<int>(i);
        // For (0, 0) to (5, 2) the steps 0 to 4 give 0, 0, 1, 1, 2. Halves round away from the
        // start, so direction matters: (0, 0) to (2, 1) passes (1, 1), while the way back passes
        // (1, 0).
        const auto across = static_cast<int>((i * minor + major / 2) / major);
        canvas.setPixel(from.x + xStep * (xMajor ? along : across),
                        from.y + yStep * (xMajor ? across : along), colour);
    }
}

// Every pixel whose centre is inside under the even-odd rule, then the sides.
void referencePolygon(Canvas& canvas, const std::vector<Point>& polygon, Colour brush, Colour pen) {
    // Fewer than three points enclose nothing. The guard also keeps an empty list away from the
    // dereferenced extremes below.
    if (polygon.size() >= 3) {
        const auto [left, right] = std::minmax_element(polygon.begin(), polygon.end(),
                                                       [](Point a, Point b) { return a.x < b.x; });
        const auto [top, bottom] = std::minmax_element(polygon.begin(), polygon.end(),
                                                       [](Point a, Point b) { return a.y < b.y; });
        // The bottom row is left out because the centres of that row lie below the lowest corner.
        for (int y = top->y; y < bottom->y; ++y) {
            for (int x = left->x; x <= right->x; ++x) {
                if (centreInside(polygon, x, y)) {
                    canvas.setPixel(x, y, brush);
                }
            }
        }
    }
    // The sides come after the fill so that they cover it, and the modulo adds the closing side
    // from the last point to the first.
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        referenceLine(canvas, polygon[i], polygon[(i + 1) % polygon.size()], pen);
    }
}

// Shapes of every kind the game draws and more: the small cells and slivers of a cube face,
// triangles, rectangles, shapes that cross themselves or fold back, degenerate ones, all placed
// anywhere on or across the surface's edges, some through a clip.
class ShapeMaker {
public:
    // One seed gives one sequence of shapes, so a failing shape number can be reached again with
    // the same library.
    explicit ShapeMaker(unsigned seed) : random_(seed) {}

    std::vector<Point> next() {
        // The anchor may lie up to 40 pixels beyond any edge, so some shapes are cut by the border
        // and some are not visible at all.
        const Point at{between(-40, Canvas::Width + 40), between(-40, Canvas::Height + 40)};
        const auto offset = [at](int x, int y) { return Point{at.x + x, at.y + y}; };
        switch (between(0, 4)) {
        case 0: { // a cell of a face grid: a skewed parallelogram, its corners rounded apart
            const Point u{between(-30, 30), between(-30, 30)};
            const Point v{between(-30, 30), between(-30, 30)};
            // The first corner stays exact and the others move by up to 2 pixels each way, so
            // opposite sides are seldom quite parallel.
            return {offset(0, 0), offset(u.x + jitter(), u.y + jitter()),
                    offset(u.x + v.x + jitter(), u.y + v.y + jitter()),
                    offset(v.x + jitter(), v.y + jitter())};
        }
        case 1:
            return {offset(0, 0), offset(between(-60, 60), between(-60, 60)),
                    offset(between(-60, 60), between(-60, 60))};
        case 2: {
            std::vector<Point> shape;
            // The count is drawn once, when the loop starts: 4 to 9 corners at random places,
            // which often makes the sides cross.
            for (int i = between(4, 9); i > 0; --i) {
                shape.push_back(offset(between(-50, 50), between(-50, 50)));
            }
            return shape;
        }
        case 3: {
            // Width or height may come out as 0, which leaves only an outline with no area.
            const int w = between(0, 40);
            const int h = between(0, 40);
            // The two orders walk the rectangle in opposite directions; fill and outline have to
            // match the reference for both.
            if (between(0, 1) == 0) {
                return {offset(0, 0), offset(w, 0), offset(w, h), offset(0, h)};
            }
            return {offset(0, 0), offset(0, h), offset(w, h), offset(w, 0)};
        }
        default: // repeated points and collinear runs
            return {offset(0, 0), offset(0, 0), offset(between(-20, 20), 0),
                    offset(between(-20, 20), between(-20, 20)), offset(0, 0)};
        }
    }

    std::optional<Rect> clip() {
        // One shape in four gets a clip.
        if (between(0, 3) != 0) {
            return std::nullopt;
        }
        const int left = between(0, Canvas::Width);
        const int top = between(0, Canvas::Height);
        // The clip can be empty, and it can reach past the right or bottom edge or lie wholly
        // beyond it, since left may equal the canvas width.
        return Rect{left, top, left + between(0, 80), top + between(0, 80)};
    }

private:
    // Both ends are included, so between(0, 4) has five outcomes.
    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    int jitter() { return between(-2, 2); }

    std::mt19937 random_;
};

// Drawn on blue, in red and, every other shape, in black: the colour a frame is cleared to, which
// rectangles fill by bytes.
TEST(CanvasPolygon, EveryShapeIsTheStraightforwardFillAndOutline) {
    ShapeMaker maker(20250611);
    Canvas drawn = canvasWith(Red, Green);
    Canvas expected;
    drawn.fill(Blue);
    expected.fill(Blue);
    for (int shape = 0; shape < 3000; ++shape) {
        const std::vector<Point> polygon = maker.next();
        const std::optional<Rect> clip = maker.clip();
        // Both canvases get the same clip, as the reference paints through setPixel, which obeys
        // it too.
        if (clip) {
            drawn.setClip(*clip);
            expected.setClip(*clip);
        }
        // The brush alternates by shape number, while the pen stays green throughout.
        const Colour brush = shape % 2 == 0 ? Red : Black;
        drawn.setBrushColour(brush);
        drawn.polygon(polygon);
        referencePolygon(expected, polygon, brush, Green);
        // The clip has to go before the comparison, because the setPixel calls that restore the
        // blue would otherwise miss the pixels outside it.
        drawn.resetClip();
        expected.resetClip();
        // Compare, and clear again, around the shape.
        const auto [left, right] = std::minmax_element(polygon.begin(), polygon.end(),
                                                       [](Point a, Point b) { return a.x < b.x; });
        const auto [top, bottom] = std::minmax_element(polygon.begin(), polygon.end(),
                                                       [](Point a, Point b) { return a.y < b.y; });
        // Two pixels of margin catch paint that strays just past the shape, and the limits keep
        // the reads on the surface. For a shape wholly outside, the range can be empty.
        for (int y = std::max(top->y - 2, 0); y < std::min(bottom->y + 3, Canvas::Height); ++y) {
            for (int x = std::max(left->x - 2, 0); x < std::min(right->x + 3, Canvas::Width); ++x) {
                ASSERT_EQ(drawn.pixel(x, y), expected.pixel(x, y))
                    << "shape " << shape << " at " << x << "," << y;
                // Restoring both canvases gives the next shape a blue ground again without
                // clearing the whole surface 3000 times.
                drawn.setPixel(x, y, Blue);
                expected.setPixel(x, y, Blue);
            }
        }
    }
}

TEST(CanvasRectangle, CoversLeftTopInclusiveRightBottomExclusive) {
    Canvas canvas = canvasWith(Red, Green);
    // The area is columns 10 to 14 and rows 20 to 23. The border lies inside it, whereas a
    // polygon's outline runs on the far side's own coordinate.
    canvas.rectangle(10, 20, 15, 24);
    for (int y = 18; y < 27; ++y) {
        for (int x = 8; x < 18; ++x) {
            const bool area = x >= 10 && x <= 14 && y >= 20 && y <= 23;
            const bool border = x == 10 || x == 14 || y == 20 || y == 23;
            const Colour expected = !area ? Black : border ? Green : Red;
            ASSERT_EQ(canvas.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(CanvasRectangle, ClearBrushDrawsBorderOnlyAndEmptyRectanglesNothing) {
    Canvas canvas;
    canvas.fill(Blue);
    canvas.setPenColour(Green);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.rectangle(10, 10, 20, 20);
    EXPECT_EQ(canvas.pixel(15, 15), Blue);
    EXPECT_EQ(canvas.pixel(19, 15), Green);
    EXPECT_EQ(canvas.pixel(20, 15), Blue);

    // Setting a colour makes the brush solid again, so a fill by any of the next calls would show
    // as red.
    canvas.setBrushColour(Red);
    // In turn: no width, no height, left and right reversed, top and bottom reversed. None of them
    // is swapped into order or drawn.
    canvas.rectangle(50, 50, 50, 60);
    canvas.rectangle(50, 50, 60, 50);
    canvas.rectangle(60, 50, 50, 60);
    canvas.rectangle(50, 60, 60, 50);
    EXPECT_EQ(countPixels(canvas, Red), 0);
    // All 36 belong to the first rectangle, whose 10 by 10 border has 4 * 9 pixels.
    EXPECT_EQ(countPixels(canvas, Green), 36);
}

TEST(CanvasBrush, ClearStyleResetsToWhiteAndAColourMakesItSolid) {
    Canvas canvas;
    canvas.setBrushColour(Red);
    // Clearing the style also drops the red, so the colour must be set again before the next solid
    // fill.
    canvas.setBrushStyle(BrushStyle::Clear);
    EXPECT_EQ(canvas.brushColour(), White);
    EXPECT_EQ(canvas.brushStyle(), BrushStyle::Clear);
    canvas.setBrushColour(Blue);
    EXPECT_EQ(canvas.brushColour(), Blue);
    EXPECT_EQ(canvas.brushStyle(), BrushStyle::Solid);
    // Going to solid, unlike going to clear, leaves the colour as it is.
    canvas.setBrushStyle(BrushStyle::Solid);
    EXPECT_EQ(canvas.brushColour(), Blue);
}

TEST(CanvasLine, PaintsUpToButNotTheEndPixel) {
    struct Case {
        Point from;
        Point to;
    };
    const Case cases[] = {
        {{10, 10}, {20, 10}},  {{20, 30}, {10, 30}},     {{5, 40}, {5, 50}},
        {{50, 50}, {41, 59}},  {{60, 10}, {63, 19}},     {{100, 100}, {130, 89}},
        {{419, 13}, {428, 4}}, {{200, 200}, {177, 205}},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.setPenColour(Green);
        canvas.moveTo(c.from.x, c.from.y);
        canvas.lineTo(c.to.x, c.to.y);
        // The pen moves onto the end point although that pixel stays unpainted, so the next line
        // can start there without painting it twice.
        EXPECT_EQ(canvas.penPosition(), c.to);
        EXPECT_EQ(canvas.pixel(c.from.x, c.from.y), Green);
        EXPECT_EQ(canvas.pixel(c.to.x, c.to.y), Black);
        const int dx = c.to.x - c.from.x;
        const int dy = c.to.y - c.from.y;
        // One pixel is painted for each step of the longer axis, so (60, 10) to (63, 19) has 9.
        const int steps = std::max(std::abs(dx), std::abs(dy));
        EXPECT_EQ(countPixels(canvas, Green), steps);
        // Every painted pixel lies within half a pixel of the ideal line along the minor axis.
        for (int i = 0; i < steps; ++i) {
            const double x = c.from.x + static_cast<double>(dx) * i / steps;
            const double y = c.from.y + static_cast<double>(dy) * i / steps;
            // The two roundings differ only at an exact half, where 2.5 gives 3 by the first and 2
            // by the second; either neighbour is accepted.
            const bool found = canvas.pixel(static_cast<int>(std::floor(x + 0.5)),
                                            static_cast<int>(std::floor(y + 0.5))) == Green ||
                               canvas.pixel(static_cast<int>(std::ceil(x - 0.5)),
                                            static_cast<int>(std::ceil(y - 0.5))) == Green;
            EXPECT_TRUE(found) << "step " << i << " of " << c.from.x << "," << c.from.y;
        }
    }
    Canvas canvas;
    canvas.moveTo(30, 30);
    canvas.setPenColour(Green);
    canvas.lineTo(30, 30);
    EXPECT_EQ(countPixels(canvas, Green), 0) << "a line of zero length";
}

TEST(CanvasClipping, WildCoordinatesPaintOnlyTheVisiblePart) {
    Canvas canvas = canvasWith(Red, Green);
    const Point everything[] = {
        {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
    canvas.polygon(everything);
    // The outline follows the int limits, far off the surface, so every visible pixel is fill.
    EXPECT_EQ(countPixels(canvas, Red), Canvas::Width * Canvas::Height);

    // Half the plane below the diagonal y = x; the diagonal itself is the outline.
    canvas.fill(Black);
    const Point lowerLeft[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
    canvas.polygon(lowerLeft);
    // Every 7th row and 5th column are sampled, so the loop meets the diagonal where both are
    // multiples of 35.
    for (int y = 0; y < Canvas::Height; y += 7) {
        for (int x = 0; x < Canvas::Width; x += 5) {
            const Colour expected = x < y ? Red : x == y ? Green : Black;
            ASSERT_EQ(canvas.pixel(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(canvas.pixel(700, 700), Green);

    canvas.fill(Black);
    canvas.rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(countPixels(canvas, Red), Canvas::Width * Canvas::Height);
    canvas.fill(Black);
    // The left border at -5 is cut off, so column 0 shows fill, while the right border is visible
    // at column 10 - 1 = 9.
    canvas.rectangle(-5, -5, 10, Canvas::Height + 5);
    EXPECT_EQ(canvas.pixel(0, 0), Red);
    EXPECT_EQ(canvas.pixel(9, 300), Green);
    EXPECT_EQ(canvas.pixel(10, 300), Black);

    canvas.fill(Black);
    canvas.moveTo(INT_MIN, 5);
    canvas.lineTo(INT_MAX, 5);
    canvas.moveTo(INT_MAX, INT_MAX);
    canvas.lineTo(INT_MIN, INT_MIN);
    // This line starts at x = -3 and runs further left, so it adds no pixel to the count below.
    canvas.moveTo(-3, INT_MAX);
    canvas.lineTo(INT_MIN, INT_MIN);
    // The row gives Width pixels and the diagonal Height; they share (5, 5), which is counted
    // once.
    EXPECT_EQ(countPixels(canvas, Green), Canvas::Width + Canvas::Height - 1);
    EXPECT_EQ(canvas.pixel(Canvas::Width - 1, 5), Green);
    EXPECT_EQ(canvas.pixel(Canvas::Height - 1, Canvas::Height - 1), Green);

    // Spikes far off the surface in every direction, as a degenerate projection gives.
    const Point spikes[] = {{512, -2000000000}, {2000000000, 384},  {512, 2000000000},
                            {-2000000000, 384}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}};
    canvas.polygon(spikes);
    canvas.setPixel(-1, 0, Blue);
    // In a buffer stored row by row, an unchecked write one past the right edge would land at the
    // start of the next row, so the whole surface is searched for blue.
    canvas.setPixel(Canvas::Width, 0, Blue);
    canvas.setPixel(0, Canvas::Height, Blue);
    canvas.blendPixel(INT_MIN, INT_MAX, Blue, 255);
    EXPECT_EQ(countPixels(canvas, Blue), 0);
    // Reading outside the surface is allowed and gives a value of its own instead of a colour.
    EXPECT_EQ(canvas.pixel(-1, 0), Canvas::InvalidPixel);
    EXPECT_EQ(canvas.pixel(0, Canvas::Height), Canvas::InvalidPixel);
}

TEST(CanvasClipping, AClipRectangleLimitsEveryCallToItsPixels) {
    // The same calls go to both canvases, with a shape that crosses itself, a rectangle and a
    // slanted line each running across the clip's border.
    const auto draw = [](Canvas& canvas) {
        canvas.setBrushColour(Red);
        canvas.setPenColour(Green);
        const std::vector<Point> star{{10, 50}, {90, 10}, {60, 95}, {40, 5}, {95, 70}};
        canvas.polygon(star);
        canvas.setBrushColour(Blue);
        canvas.rectangle(20, 20, 70, 40);
        canvas.moveTo(0, 99);
        canvas.lineTo(99, 3);
    };
    Canvas whole;
    draw(whole);
    const Rect clip{30, 25, 61, 58};
    Canvas clipped;
    clipped.setClip(clip);
    draw(clipped);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool inside =
                x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            // Inside the clip the pixels must equal those of the unclipped drawing, so clipping
            // may not restart a line's rounding or move a polygon's crossings.
            EXPECT_EQ(clipped.pixel(x, y), inside ? whole.pixel(x, y) : Black) << x << "," << y;
        }
    }
    clipped.resetClip();
    clipped.setPixel(0, 0, Red);
    EXPECT_EQ(clipped.pixel(0, 0), Red) << "reset lifts the clip";
}

TEST(CanvasPixels, BlendMixesByCoverage) {
    Canvas canvas;
    canvas.fill(packColour(0, 100, 200));
    canvas.blendPixel(1, 1, packColour(255, 0, 100), 0);
    canvas.blendPixel(2, 1, packColour(255, 0, 100), 255);
    // 51 of 255 is one fifth: 0 + 255 / 5 = 51, 100 - 100 / 5 = 80 and 200 - 100 / 5 = 180.
    canvas.blendPixel(3, 1, packColour(255, 0, 100), 51);
    // Coverage above 255 acts as full coverage.
    canvas.blendPixel(4, 1, packColour(255, 0, 100), 999);
    EXPECT_EQ(canvas.pixel(1, 1), packColour(0, 100, 200));
    EXPECT_EQ(canvas.pixel(2, 1), packColour(255, 0, 100));
    EXPECT_EQ(canvas.pixel(3, 1), packColour(51, 80, 180));
    EXPECT_EQ(canvas.pixel(4, 1), packColour(255, 0, 100));
}

// Stands in for a real text drawer and keeps what each call received, so the test can look at the
// arguments without any font.
class RecordingDrawer : public TextDrawer {
public:
    int drawText(Canvas&, int x, int y, std::string_view text, const Font& font,
                 const Colour* cellFill) override {
        // The text is copied because a string_view does not own its characters. The flag beside
        // the fill tells a missing cell fill from a fill whose value is 0.
        calls.push_back({x, y, std::string(text), font.sizePoints, cellFill != nullptr,
                         cellFill != nullptr ? *cellFill : 0});
        return 0;
    }
    TextExtent measure(std::string_view, const Font&) override { return {}; }
    struct Call {
        int x;
        int y;
        std::string text;
        int sizePoints;
        bool filled;
        Colour fill;
    };
    std::vector<Call> calls;
};

TEST(CanvasText, PassesFontAndTheSolidBrushAsCellFill) {
    Canvas canvas;
    // With no drawer set the call does nothing, which is why only two calls are expected later.
    canvas.textOut(1, 2, "nobody draws this");
    RecordingDrawer drawer;
    canvas.setTextDrawer(&drawer);
    canvas.setFont("Garamond", 12, White);
    canvas.setBrushColour(Blue);
    // The byte 0xE9 must reach the drawer unchanged, with no conversion of the text on the way.
    canvas.textOut(3, 4, "B\xE9ta");
    // A clear brush passes a null cell fill, so the text is drawn without a background of its own.
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.textOut(5, 6, "Alfa");
    ASSERT_EQ(drawer.calls.size(), 2u);
    EXPECT_EQ(drawer.calls[0].text, "B\xE9ta");
    EXPECT_EQ(drawer.calls[0].sizePoints, 12);
    EXPECT_TRUE(drawer.calls[0].filled);
    EXPECT_EQ(drawer.calls[0].fill, Blue);
    EXPECT_EQ(drawer.calls[1].x, 5);
    EXPECT_FALSE(drawer.calls[1].filled);
}

// A frame drawn by parts clears and shows only the area its calls report: every pixel a call
// changes lies inside it. A canvas smaller than the frame clips every call to its own size.
TEST(CanvasDrawnArea, HoldsEveryPixelACallChangedOnAnySizeOfCanvas) {
    std::mt19937 random(20261216);
    // Coordinates reach half a canvas beyond each side, from -100 to 300 for a width of 200, so
    // many calls are partly or wholly cut off.
    const auto coordinate = [&random](int size) {
        return std::uniform_int_distribution<int>(-size / 2, size + size / 2)(random);
    };
    for (const Point size : {Point{200, 150}, Point{61, 47}}) {
        Canvas canvas(size.x, size.y);
        ASSERT_EQ(canvas.width(), size.x);
        ASSERT_EQ(canvas.height(), size.y);
        canvas.setPenColour(Red);
        canvas.setBrushColour(Blue);
        // Choosing colours paints nothing, so the area is still empty.
        EXPECT_EQ(canvas.takeDrawnArea().width(), 0) << "nothing drawn yet";
        std::vector<Colour> before(static_cast<std::size_t>(size.x) * size.y);
        for (int call = 0; call < 300; ++call) {
            for (int y = 0; y < size.y; ++y) {
                // Rows are copied one at a time, so the copy depends only on the pixels within a
                // row being contiguous.
                std::copy_n(canvas.row(y), size.x, before.begin() + y * size.x);
            }
            // The colours change with the call number, so painting over an earlier shape normally
            // changes the pixel and is noticed by the comparison.
            canvas.setPenColour(packColour(call % 256, 7, 9));
            canvas.setBrushColour(packColour(3, call % 256, 5));
            const Point a{coordinate(size.x), coordinate(size.y)};
            const Point b{coordinate(size.x), coordinate(size.y)};
            const Point c{coordinate(size.x), coordinate(size.y)};
            switch (call % 4) {
            case 0: {
                const Point triangle[] = {a, b, c};
                canvas.polygon(triangle);
                break;
            }
            case 1:
                // The corners are put in order first because a reversed rectangle draws nothing.
                canvas.rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                 std::max(a.y, b.y));
                break;
            case 2:
                canvas.moveTo(a.x, a.y);
                canvas.lineTo(b.x, b.y);
                break;
            default:
                canvas.setPixel(a.x, a.y, Green);
                break;
            }
            // The area is taken after every call and must stay within the canvas, even when the
            // call reached far outside it.
            const Rect drawn = canvas.takeDrawnArea();
            EXPECT_GE(drawn.left, 0);
            EXPECT_GE(drawn.top, 0);
            EXPECT_LE(drawn.right, size.x);
            EXPECT_LE(drawn.bottom, size.y);
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    // The check runs one way: each changed pixel must be inside the area, while
                    // the area may also hold pixels that kept their colour.
                    if (canvas.pixel(x, y) != before[static_cast<std::size_t>(y * size.x + x)]) {
                        ASSERT_TRUE(x >= drawn.left && x < drawn.right && y >= drawn.top &&
                                    y < drawn.bottom)
                            << "call " << call << " changed " << x << "," << y << " outside";
                    }
                }
            }
        }
        // The first column and row past the canvas's own size already count as outside, although a
        // default canvas would have pixels there.
        EXPECT_EQ(canvas.pixel(size.x, 0), Canvas::InvalidPixel);
        EXPECT_EQ(canvas.pixel(0, size.y), Canvas::InvalidPixel);
    }
}

} // namespace
} // namespace plix
