#include "platform/drawing/window_size.h"
#include "render/cube.h"
#include "scene_fixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace plix {
namespace {

using test::SceneFixture;

TEST(FaceDrawOrder, ResetViewDrawsFacesTwoOneThree) {
    SceneFixture scene;
    // Face 3 is nearest; 1, 2, 4 and 5 tie and keep their number order.
    EXPECT_EQ(faceDrawOrder(scene.camera), (std::array<int, 3>{2, 1, 3}));
}

TEST(FaceDrawOrder, StartUpViewDrawsPlusXMinusYMinusZ) {
    SceneFixture scene;
    scene.startUpOrbit();
    EXPECT_EQ(faceDrawOrder(scene.camera), (std::array<int, 3>{5, 3, 1}));
}

bool isDrawnFace(const std::array<int, 3>& faces, int face) {
    return std::find(faces.begin(), faces.end(), face) != faces.end();
}

// A scheme that tells the surfaces apart: flat faces green, bevels red, buttons blue.
ColourScheme surfaceKindScheme() {
    ColourScheme scheme;
    scheme[SchemeRecord::FaceColour] = {0, 200, 0, 0};
    scheme[SchemeRecord::BevelColour] = {200, 0, 0, 0};
    scheme[SchemeRecord::ButtonColour] = {0, 0, 200, 0};
    scheme[SchemeRecord::HoleColour] = {0, 0, 200, 0};
    return scheme;
}

bool isGreenest(Colour c) {
    return greenOf(c) > redOf(c) + 40 && greenOf(c) > blueOf(c) + 40;
}

bool isReddest(Colour c) {
    return redOf(c) > greenOf(c) + 40 && redOf(c) > blueOf(c) + 40;
}

// At the reset view faces 1 and 2 turn away behind the rim of face 3. Drawn far to near, face 3
// and its four bevels end up on top of them.
TEST(DrawCube, NearestFaceCoversTheFacesTurnedAway) {
    SceneFixture scene;
    scene.scheme = surfaceKindScheme();
    scene.puzzle.currentGame = Game::Alfa;
    drawCube(scene.context());

    const auto pixelOf = [&scene](Vec4 point) {
        const Point p = toWindow(scene.camera, *projectPoint(scene.camera, point));
        return scene.canvas.pixel(p.x, p.y);
    };
    for (const float along : {-4.0f, 0.0f, 4.0f}) {
        SCOPED_TRACE(along);
        // Midlines of the bevels to faces 1, 4, 2 and 5.
        EXPECT_TRUE(isReddest(pixelOf({7.0f, along, -7.0f, 0})));
        EXPECT_TRUE(isReddest(pixelOf({-7.0f, along, -7.0f, 0})));
        EXPECT_TRUE(isReddest(pixelOf({along, 7.0f, -7.0f, 0})));
        EXPECT_TRUE(isReddest(pixelOf({along, -7.0f, -7.0f, 0})));
        // The flat face next to them.
        EXPECT_TRUE(isGreenest(pixelOf({6.0f, along, -7.5f, 0})));
        EXPECT_TRUE(isGreenest(pixelOf({along, 6.0f, -7.5f, 0})));
    }
}

// Camera positions: the reset view, the start-up view, and the start-up view turned further.
struct View {
    const char* name;
    bool startUp;
    float turn;
    float tilt;

    void place(Camera& camera) const {
        if (startUp) {
            orbitCamera(camera, 1.0f, 0.0f);
            orbitCamera(camera, 0.0f, -0.45f);
        }
        orbitCamera(camera, turn, tilt);
    }
};

constexpr View Views[] = {
    {"reset", false, 0.0f, 0.0f},        {"start-up", true, 0.0f, 0.0f},
    {"turned left", true, -1.0f, -0.3f}, {"turned right", true, 0.6f, 0.18f},
    {"turned over", true, 2.5f, 0.75f},
};

// Heights of every kind: flush, on the way, fully in.
void setMixedHeights(ButtonHeights& heights) {
    for (int button = 0; button < ButtonCount; ++button) {
        heights[button] = 0.25f * static_cast<float>(button % 3);
    }
}

// Whether the centre of a button's top can be seen through its hole: its face turned toward the
// eye, and not so steeply that the hole's rim hides the sunk top's centre.
bool topCentreInView(const SceneFixture& scene, int button) {
    const FaceFrame frame = faceFrame(button / ButtonsPerFace);
    const FacePosition at = buttonPosition(button % ButtonsPerFace);
    const Vec4 toEye = normalised(scene.camera.eye - framePoint(frame, at.s1, at.s2));
    const float facing = dot(toEye, frame.normal);
    const float height = scene.heights[static_cast<std::size_t>(button)];
    const float sideways = std::sqrt(1.0f - facing * facing) / facing;
    return facing > 0.2f && height * sideways < 13.0f / 7.0f - 0.5f;
}

// In an identification pass only the background and the buttons of the drawn faces appear, and
// every button whose top is in view is found under the centre of its top. The reset view looks
// straight at face 3 past the edges of faces 1 and 2, which turn away and must end up covered.
TEST(DrawCube, IdentificationPassShowsOnlyVisibleButtons) {
    for (const View& view : Views) {
        SceneFixture scene;
        view.place(scene.camera);
        setMixedHeights(scene.heights);
        scene.ui.pickMode = true;
        drawCube(scene.context());
        SCOPED_TRACE(view.name);

        const std::array<int, 3> drawn = faceDrawOrder(scene.camera);
        int strayPixels = 0;
        for (int y = 0; y < Canvas::Height; ++y) {
            for (int x = 0; x < Canvas::Width; ++x) {
                const Colour colour = scene.canvas.pixel(x, y);
                const int id = static_cast<int>(colour) - 1000;
                const bool drawnButton =
                    id >= 0 && id < ButtonCount && isDrawnFace(drawn, id / ButtonsPerFace);
                strayPixels += colour != Black && !drawnButton ? 1 : 0;
            }
        }
        EXPECT_EQ(strayPixels, 0);
        int found = 0;
        for (int button = 0; button < ButtonCount; ++button) {
            if (topCentreInView(scene, button)) {
                const Point centre = scene.buttonTopPixel(button);
                EXPECT_EQ(scene.canvas.pixel(centre.x, centre.y), 1000u + button)
                    << "button " << button;
                ++found;
            }
        }
        EXPECT_GE(found, 4);
    }
}

struct PixelPoint {
    double x;
    double y;
};

double turn(PixelPoint o, PixelPoint a, PixelPoint b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex outline of the projected cube, counter-clockwise in pixel coordinates.
std::vector<PixelPoint> cubeOutline(const Camera& camera) {
    std::vector<PixelPoint> points;
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            for (const float sz : {-1.0f, 1.0f}) {
                // The three vertices of each corner triangle span the bevelled cube.
                for (const Vec4 v : {Vec4{7.5f * sx, 6.5f * sy, 6.5f * sz, 0},
                                     Vec4{6.5f * sx, 7.5f * sy, 6.5f * sz, 0},
                                     Vec4{6.5f * sx, 6.5f * sy, 7.5f * sz, 0}}) {
                    const Projection p = *projectPoint(camera, v);
                    points.push_back({216.0 + p.x, 216.0 + p.y});
                }
            }
        }
    }
    std::sort(points.begin(), points.end(),
              [](PixelPoint a, PixelPoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<PixelPoint> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

// Inside the outline by at least margin pixels.
bool wellInside(const std::vector<PixelPoint>& hull, PixelPoint p, double margin) {
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const PixelPoint a = hull[i];
        const PixelPoint b = hull[(i + 1) % hull.size()];
        const double edge = std::hypot(b.x - a.x, b.y - a.y);
        if (turn(a, b, p) / edge < margin) {
            return false;
        }
    }
    return true;
}

// Faces, edge strips, corners, hole walls and buttons together close the cube's outline: a
// missing strip or corner would let the black background show through as a patch. (Where a flush
// button's outline meets the face grid's, single pixels may stay unpainted: the two outlines run
// between different vertices.)
TEST(DrawCube, PaintsTheWholeOutlineWithoutHoles) {
    for (const View& view : Views) {
        SceneFixture scene;
        view.place(scene.camera);
        setMixedHeights(scene.heights);
        drawCube(scene.context());
        SCOPED_TRACE(view.name);

        const std::vector<PixelPoint> hull = cubeOutline(scene.camera);
        const auto isBlack = [&scene](int x, int y) { return scene.canvas.pixel(x, y) == Black; };
        int inside = 0;
        int holes = 0;
        for (int y = 0; y < ClientHeight; ++y) {
            for (int x = 0; x < ClientWidth; ++x) {
                if (wellInside(hull, {x + 0.5, y + 0.5}, 3.0)) {
                    ++inside;
                    holes += isBlack(x, y) && isBlack(x + 1, y) && isBlack(x, y + 1) &&
                                     isBlack(x + 1, y + 1)
                                 ? 1
                                 : 0;
                }
            }
        }
        EXPECT_GT(inside, 150 * 150);
        EXPECT_EQ(holes, 0);
    }
}

} // namespace
} // namespace plix
