/*
 * Checks arc and line strokes, given in window pixels or in a plane of the scene, by drawing them
 * on a canvas filled with one colour and reading pixels and pen back. Scene strokes are judged
 * against points sent through the same camera, so a test states scene coordinates and lets the
 * projection give the pixels. Arcs are chains of chords between evenly spaced angles, and a sample
 * or segment end behind the eye changes what is painted.
 */
#include "engine/strokes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace plix {
namespace {

constexpr Colour Untouched = packColour(1, 2, 3);
constexpr Colour Ink = packColour(200, 100, 50);

class Strokes : public ::testing::Test {
protected:
    Strokes() {
        camera.centre = {216, 216}; // the middle of the game's window
        resetCamera(camera);
        canvas.fill(Untouched);
    }

    // The projection's result is dereferenced unchecked, so scenePoint must lie in front of the
    // eye.
    Point pixelOf(Vec4 scenePoint) const {
        return toWindow(camera, *projectPoint(camera, scenePoint));
    }

    // The coordinates are truncated and the 3 by 3 block around them is searched, which leaves
    // about a pixel for rounding.
    bool paintedNear(float x, float y) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (canvas.pixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy) == Ink) {
                    return true;
                }
            }
        }
        return false;
    }

    bool untouchedEverywhere() const {
        for (int y = 0; y < Canvas::Height; ++y) {
            for (int x = 0; x < Canvas::Width; ++x) {
                if (canvas.pixel(x, y) != Untouched) {
                    return false;
                }
            }
        }
        return true;
    }

    Canvas canvas;
    Camera camera;
};

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

TEST_F(Strokes, FullScreenCircleIsAClosedHexagonStartingOnTheRight) {
    const float cx = 300;
    const float cy = 300;
    const float radius = 100;
    // 360 degrees in 6 chords puts a vertex every 60 degrees: (400, 300), then about (350, 386.6),
    // and so on back to the first.
    screenArc(canvas, 300, 300, 0, 0, 360, radius, radius, Ink, 6);
    for (int k = 0; k < 6; ++k) {
        const float vertex = radians(60.0f * k);
        EXPECT_TRUE(paintedNear(cx + radius * std::cos(vertex), cy + radius * std::sin(vertex)))
            << "vertex " << k;
        // The chords' midpoints lie at cos 30 of the radius, not on the circle.
        const float between = radians(60.0f * k + 30);
        const float apothem = radius * std::cos(radians(30));
        EXPECT_TRUE(paintedNear(cx + apothem * std::cos(between), cy + apothem * std::sin(between)))
            << "chord " << k;
        // Midway between vertices the circle runs 100 - 86.6 = 13.4 pixels outside the chord,
        // beyond the reach of paintedNear.
        EXPECT_FALSE(paintedNear(cx + radius * std::cos(between), cy + radius * std::sin(between)))
            << "circle between vertices " << k;
    }
    EXPECT_EQ(canvas.penPosition(), (Point{400, 300}));
    EXPECT_EQ(canvas.penColour(), Ink);
}

TEST_F(Strokes, RotationTurnsTheEllipseAboutItsOwnCentre) {
    // Radius 100 along x and 40 along y, turned by 90 degrees: tall, starting straight below.
    screenArc(canvas, 500, 400, 90, 0, 360, 100, 40, Ink, 6);
    // The bounds start inside out, so the first ink pixel found replaces all four.
    int left = Canvas::Width, right = 0, top = Canvas::Height, bottom = 0;
    for (int y = 0; y < Canvas::Height; ++y) {
        for (int x = 0; x < Canvas::Width; ++x) {
            if (canvas.pixel(x, y) == Ink) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // The samples at 60 and 120 degrees reach 40 * sin 60 = 34.64 sideways; none falls at 90, so
    // the full radius of 40 is not reached.
    EXPECT_NEAR(left, 500 - 34.64f, 1.5f);
    EXPECT_NEAR(right, 500 + 34.64f, 1.5f);
    EXPECT_NEAR(top, 300, 1.5f);
    EXPECT_NEAR(bottom, 500, 1.5f);
    EXPECT_NEAR(canvas.penPosition().x, 500, 1);
    EXPECT_NEAR(canvas.penPosition().y, 500, 1);
}

TEST_F(Strokes, BackwardSweepRunsFromStartToEndThroughPositiveY) {
    // Six steps of -30 degrees lead from 180 to 0; the third lands on 90, which is (300, 400)
    // because y grows downward.
    screenArc(canvas, 300, 300, 0, 180, 0, 100, 100, Ink, 6);
    EXPECT_EQ(canvas.penPosition(), (Point{400, 300}));
    EXPECT_TRUE(paintedNear(300, 400));
    for (int y = 0; y < 299; ++y) {
        for (int x = 0; x < Canvas::Width; ++x) {
            ASSERT_NE(canvas.pixel(x, y), Ink) << x << ", " << y;
        }
    }
}

TEST_F(Strokes, FaceArcGrowsFromS1TowardS2InTheFaceFrame) {
    // The -z face's button frame: s1 = x, s2 = -y.
    const FaceFrame nearFace{{0, 0, -1}, {0, 0, -7.5f}, {1, 0, 0}};
    // The arc starts at (1 + 3, 2), scene point (4, -2, -7.5), and ends a quarter turn later at
    // (1, 2 + 4), scene point (1, -6, -7.5).
    faceArc(canvas, camera, nearFace, 1, 2, 0, 0, 90, 3, 4, Ink);
    EXPECT_EQ(canvas.penPosition(), pixelOf({1, -6, -7.5f}));
    EXPECT_TRUE(paintedNear(static_cast<float>(pixelOf({4, -2, -7.5f}).x),
                            static_cast<float>(pixelOf({4, -2, -7.5f}).y)));
}

TEST_F(Strokes, PlaneArcLiftsThePenOverPointsBehindTheEye) {
    // An ellipse in the plane x = 20 whose samples at 240 and 300 degrees lie behind the eye.
    const Vec4 origin{20, 0, 0};
    const Vec4 normal{1, 0, 0};
    const Vec4 axis{0, 1, 0}; // s1 = y, s2 = z
    // The samples are y = 10 cos, z = 120 sin, so at 240 and 300 degrees z is -103.9, past the eye
    // at z = -90.
    planeArc(canvas, camera, origin, normal, axis, 0, 0, 0, 0, 360, 10, 120, Ink);
    const Point at0 = pixelOf({20, 10, 0});
    const Point at60 = pixelOf({20, 5, 103.923f});
    const Point at180 = pixelOf({20, -10, 0});
    EXPECT_TRUE(paintedNear((at0.x + at60.x) / 2.0f, (at0.y + at60.y) / 2.0f));
    // The last sample (at 0 degrees again, up to rounding) is reached with a move, so no chord
    // joins the two visible pieces along the column x = 456.
    EXPECT_NEAR(canvas.penPosition().x, at0.x, 1);
    EXPECT_NEAR(canvas.penPosition().y, at0.y, 1);
    EXPECT_EQ(at0.x, at180.x);
    // The chords that do end in this column slant away to the left, so four rows of margin clear
    // them. The column beside it is checked too, in case of rounding.
    for (int y = at180.y + 4; y < at0.y - 4; ++y) {
        EXPECT_NE(canvas.pixel(at0.x, y), Ink) << y;
        EXPECT_NE(canvas.pixel(at0.x - 1, y), Ink) << y;
    }
}

TEST_F(Strokes, SegmentIsDrawnWholeOrNotAtAll) {
    const Vec4 origin{0, 0, 0};
    const Vec4 normal{0, 1, 0};
    const Vec4 axis{1, 0, 0}; // s1 = x, s2 = -z
    struct Case {
        float a1, a2, b1, b2;
    };
    // (30, 0) is in front of the eye, (-10, 95) behind it.
    const Case hidden[] = {{-10, 95, 30, 0}, {30, 0, -10, 95}};
    for (const Case& c : hidden) {
        // With another colour set first, the check below shows that the call sets the pen to Ink
        // even when it paints nothing.
        canvas.setPenColour(Untouched);
        planeLine(canvas, camera, origin, normal, axis, c.a1, c.a2, c.b1, c.b2, Ink);
        EXPECT_TRUE(untouchedEverywhere());
        EXPECT_EQ(canvas.penColour(), Ink);
    }

    // FaceFrame takes the normal before the origin, the reverse of planeLine's arguments.
    const FaceFrame ground{normal, origin, axis};
    // s2 = 20 means z = -20, still in front of the eye, so this segment is drawn.
    faceLine(canvas, camera, ground, 30, 0, -10, 20, Ink);
    EXPECT_EQ(canvas.pixel(pixelOf({30, 0, 0}).x, pixelOf({30, 0, 0}).y), Ink);
    EXPECT_EQ(canvas.penPosition(), pixelOf({-10, 0, -20}));
}

} // namespace
} // namespace plix
