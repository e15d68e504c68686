#include "engine/surfaces.h"

#include <gtest/gtest.h>

namespace plix {
namespace {

constexpr Colour Untouched = packColour(1, 2, 3);
constexpr Vec4 Background{10, 20, 30};
constexpr Vec4 FaceColour{95, 146, 170};
constexpr float CellSide = 13.0f / 7.0f;
constexpr float HoleHalfWidth = 13.0f / 7.0f;
constexpr float BevelHalfWidth = 0.70710677f;

// The -z face seen head-on from the reset camera, in its face-grid frame: s1 = x, s2 = y.
constexpr FaceFrame NearFaceGrid{{0, 0, 1}, {0, 0, -7.5f}, {1, 0, 0}};
// The bevel between the -z and +x faces: its first line lies on the -z face's border.
constexpr FaceFrame NearRightBevel{{1, 0, -1}, {7, 0, -7}, {0, 1, 0}};

class Surfaces : public ::testing::Test {
protected:
    Surfaces() {
        camera.centre = {216, 216}; // the middle of the game's window
        resetCamera(camera);
        canvas.fill(Untouched);
    }

    void useStartUpView() {
        orbitCamera(camera, 1.0f, 0.0f);
        orbitCamera(camera, 0.0f, -0.45f);
    }

    Colour pixelAt(Vec4 scenePoint) const {
        const Point p = toWindow(camera, *projectPoint(camera, scenePoint));
        return canvas.pixel(p.x, p.y);
    }

    // The fill a surface point at scenePoint gives record, fogged by its distance from the eye.
    Colour foggedAt(Vec4 record, Vec4 scenePoint) const {
        return deviceColour(lerp(record, Background, fogFactor(length(scenePoint - camera.eye))));
    }

    void drawOneOfEach() {
        ctx.frame = NearFaceGrid;
        drawFaceGrid(ctx, FaceColour, {-6.5f, -6.5f}, {-6.5f, 6.5f}, {6.5f, -6.5f});
        ctx.frame = NearRightBevel;
        drawStrip(ctx, FaceColour, {-6.5f, -BevelHalfWidth}, {6.5f, -BevelHalfWidth},
                  {-6.5f, BevelHalfWidth});
        ctx.frame = {{0, 0, -1}, {0, 0, -7.5f}, {1, 0, 0}};
        drawHoleWalls(ctx, FaceColour, 2.79f, 2.79f);
        drawCornerTriangle(ctx, FaceColour, {6.5f, 6.5f, -7.5f}, {6.5f, 7.5f, -6.5f},
                           {7.5f, 6.5f, -6.5f});
    }

    Canvas canvas;
    Camera camera;
    FaceCellMask mask = startFaceCellMask();
    SurfaceContext ctx{canvas, camera, {}, Background, false, mask};
};

TEST(Fog, FadesFromTheRecordAt79ToTheBackgroundAt101) {
    struct Case {
        float depth;
        float t;
    };
    const Case cases[] = {{79, 0}, {90, 0.5f}, {101, 1}, {140, 1}, {78.1f, -0.0409091f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(fogFactor(c.depth), c.t, 1e-5f) << c.depth;
    }
}

TEST(FaceCellMaskTest, StartMaskOpensTheSixteenHoleCells) {
    const FaceCellMask mask = startFaceCellMask();
    int open = 0;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            open += mask[r][c];
        }
    }
    EXPECT_EQ(open, 16);
    EXPECT_EQ(mask[1][4], 1);
    EXPECT_EQ(mask[5][2], 1);
    EXPECT_EQ(mask[3][3], 0);
    EXPECT_EQ(mask[0][1], 0);
}

TEST_F(Surfaces, FaceGridPaintsOnlyUnmaskedCellsEachInItsFirstCornersFog) {
    ctx.frame = NearFaceGrid;
    drawFaceGrid(ctx, FaceColour, {-6.5f, -6.5f}, {-6.5f, 6.5f}, {6.5f, -6.5f});
    int drawn = 0;
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            const Vec4 centre{-6.5f + (column + 0.5f) * CellSide, -6.5f + (row + 0.5f) * CellSide,
                              -7.5f};
            const Vec4 firstCorner{-6.5f + column * CellSide, -6.5f + row * CellSide, -7.5f};
            const Colour expected =
                mask[row][column] == 1 ? Untouched : foggedAt(FaceColour, firstCorner);
            EXPECT_EQ(pixelAt(centre), expected) << "cell " << row << ", " << column;
            drawn += pixelAt(centre) != Untouched;
        }
    }
    EXPECT_EQ(drawn, 33);
}

TEST_F(Surfaces, StripTakesEachQuadsColourFromItsFirstLine) {
    ctx.frame = NearRightBevel;
    drawStrip(ctx, FaceColour, {-6.5f, -BevelHalfWidth}, {6.5f, -BevelHalfWidth},
              {-6.5f, BevelHalfWidth});
    for (int k = 0; k < 7; ++k) {
        const Vec4 middle{7, -6.5f + (k + 0.5f) * CellSide, -7};
        const Vec4 firstLineStart{6.5f, -6.5f + k * CellSide, -7.5f};
        EXPECT_EQ(pixelAt(middle), foggedAt(FaceColour, firstLineStart)) << "quad " << k;
    }
}

TEST_F(Surfaces, HoleWallsAreFoggedByTheirInnerPoint) {
    useStartUpView();
    // A hole of the +x face, which the start-up view sees obliquely; s1 = y, s2 = z.
    ctx.frame = {{1, 0, 0}, {7.5f, 0, 0}, {0, 1, 0}};
    const float a = -2.79f;
    const float b = -2.79f;
    drawHoleWalls(ctx, FaceColour, a, b);
    // The last wall quad runs from (a, b - w) to (a - w, b - w) and one unit down into the cube.
    const Vec4 outer{7.5f, a, b - HoleHalfWidth};
    const Vec4 inner{6.5f, a, b - HoleHalfWidth};
    const Vec4 quadMiddle{7.0f, a - HoleHalfWidth / 2, b - HoleHalfWidth};
    EXPECT_EQ(pixelAt(quadMiddle), foggedAt(FaceColour, inner));
    EXPECT_NE(foggedAt(FaceColour, inner), foggedAt(FaceColour, outer));
    // The floor of the hole is not a wall.
    EXPECT_EQ(pixelAt({6.5f, a, b}), Untouched);
}

TEST_F(Surfaces, CornerTriangleIsFoggedByItsCentroidAndSkippedWhenAnyPointIsBehindTheEye) {
    struct Case {
        Vec4 p1, p2, p3;
        bool drawn;
    };
    const Case cases[] = {
        {{6.5f, 6.5f, -7.5f}, {6.5f, 7.5f, -6.5f}, {7.5f, 6.5f, -6.5f}, true},
        {{40, 30, -60}, {40, 50, -60}, {60, 40, -95}, false},  // one corner behind
        {{0, 30, -95}, {20, 30, -60}, {-20, 30, -100}, false}, // centroid behind
    };
    for (const Case& c : cases) {
        canvas.fill(Untouched);
        drawCornerTriangle(ctx, FaceColour, c.p1, c.p2, c.p3);
        const Vec4 centroid = (c.p1 + c.p2 + c.p3) * (1.0f / 3.0f);
        if (c.drawn) {
            EXPECT_EQ(pixelAt(centroid), foggedAt(FaceColour, centroid));
        } else {
            for (int y = 0; y < Canvas::Height; ++y) {
                for (int x = 0; x < Canvas::Width; ++x) {
                    ASSERT_EQ(canvas.pixel(x, y), Untouched) << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(Surfaces, OutlineIsTheFillLiftedBy15) {
    ctx.frame = NearFaceGrid;
    drawFaceGrid(ctx, FaceColour, {-6.5f, -6.5f}, {-6.5f, 6.5f}, {6.5f, -6.5f});
    const auto fillAt = [&](Vec4 p) {
        return lerp(FaceColour, Background, fogFactor(length(p - camera.eye)));
    };
    // The grid's first corner pixel belongs to the first cell's outline only.
    const Vec4 firstCorner{-6.5f, -6.5f, -7.5f};
    EXPECT_EQ(pixelAt(firstCorner), outlineColour(fillAt(firstCorner)));
    // The pen is left at the outline of the last cell drawn.
    const Vec4 lastCellCorner{-6.5f + 6 * CellSide, -6.5f + 6 * CellSide, -7.5f};
    EXPECT_EQ(canvas.penColour(), outlineColour(fillAt(lastCellCorner)));
    EXPECT_EQ(canvas.brushColour(), deviceColour(fillAt(lastCellCorner)));
}

TEST_F(Surfaces, PickModePaintsOnlyTheBackgroundColour) {
    for (const bool pick : {false, true}) {
        canvas.fill(Untouched);
        ctx.pickMode = pick;
        drawOneOfEach();
        const Colour background = deviceColour(Background);
        int painted = 0;
        int others = 0;
        for (int y = 0; y < Canvas::Height; ++y) {
            for (int x = 0; x < Canvas::Width; ++x) {
                const Colour pixel = canvas.pixel(x, y);
                painted += pixel == background;
                others += pixel != background && pixel != Untouched;
            }
        }
        if (pick) {
            EXPECT_GT(painted, 10000);
            EXPECT_EQ(others, 0);
        } else {
            EXPECT_GT(others, 10000);
        }
    }
}

TEST_F(Surfaces, SurfacesCrossingTheEyePlaneDrawWithoutFault) {
    // The eye sits inside this grid and on this strip: vertices behind it, beside it and just in
    // front of it (projected arbitrarily far away) must all be handled.
    const FaceFrame throughEye{{0, 1, 0}, {0, 0, -90}, {1, 0, 0}};
    ctx.frame = throughEye;
    drawFaceGrid(ctx, FaceColour, {-30, -30}, {-30, 30}, {30, -30});
    drawStrip(ctx, FaceColour, {-30, 0}, {30, 0}, {-30, 1});
    drawHoleWalls(ctx, FaceColour, 0, 0.0004f);
    SUCCEED();
}

} // namespace
} // namespace plix
