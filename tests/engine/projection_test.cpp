#include "engine/projection.h"
#include "engine/projector.h"

#include <climits>
#include <gtest/gtest.h>

namespace plix {
namespace {

Camera resetView() {
    Camera camera;
    camera.centre = {216, 216}; // the middle of the game's window
    resetCamera(camera);
    return camera;
}

Camera startUpView() {
    Camera camera = resetView();
    orbitCamera(camera, 1.0f, 0.0f);
    orbitCamera(camera, 0.0f, -0.45f);
    return camera;
}

struct ProjectionCase {
    Vec4 point;
    float x;
    float y;
    float depth;
};

void expectProjections(const Camera& camera, std::initializer_list<ProjectionCase> cases,
                       float tolerance) {
    for (const ProjectionCase& c : cases) {
        const std::optional<Projection> p = projectPoint(camera, c.point);
        ASSERT_TRUE(p.has_value()) << c.point.x << ", " << c.point.y << ", " << c.point.z;
        EXPECT_NEAR(p->x, c.x, tolerance);
        EXPECT_NEAR(p->y, c.y, tolerance);
        EXPECT_NEAR(p->depth, c.depth, tolerance);
    }
}

TEST(Projection, ResetCameraProjectsThroughTheTargetPlane) {
    expectProjections(resetView(),
                      {{{0, 0, 0}, 0, 0, 90},
                       {{0, 0, -7.5f}, 0, 0, 82.5f},
                       {{6.5f, 6.5f, -7.5f}, 85.09f, 85.09f, 83.01f},
                       {{-6.5f, 6.5f, 7.5f}, -72.0f, 72.0f, 97.93f}},
                      0.01f);
}

TEST(Projection, StartUpViewProjectsTheCubeCorners) {
    expectProjections(startUpView(),
                      {{{7.5f, 7.5f, 7.5f}, 122.7f, 91.6f, 92.1f},
                       {{-7.5f, -7.5f, -7.5f}, -126.1f, -94.1f, 89.7f}},
                      0.1f);
}

TEST(Projection, PointsOnOrBehindTheEyePlaneAreRejected) {
    const Camera camera = resetView();
    EXPECT_FALSE(projectPoint(camera, {30, -4, -90}));
    EXPECT_FALSE(projectPoint(camera, {0, 0, -90}));
    EXPECT_FALSE(projectPoint(camera, {1, 2, -150}));
    // Just in front of the eye plane there is no usable intersection either.
    EXPECT_FALSE(projectPoint(camera, {10, 0, -89.9995f}));
    EXPECT_TRUE(projectPoint(camera, {0, 0, -89.99f}));
}

// The line-plane intersection in double precision, for comparison with the three parametrisations.
Projection referenceProjection(const Camera& camera, Vec4 point) {
    const double ex = camera.eye.x, ey = camera.eye.y, ez = camera.eye.z;
    const double dx = point.x - ex, dy = point.y - ey, dz = point.z - ez;
    const Vec4 n = camera.viewPlane, u = camera.screenXPlane, v = camera.screenYPlane;
    const double t = -(n.x * ex + n.y * ey + n.z * ez + n.w) / (n.x * dx + n.y * dy + n.z * dz);
    const double ix = ex + t * dx, iy = ey + t * dy, iz = ez + t * dz;
    return {static_cast<float>(camera.scale * (u.x * ix + u.y * iy + u.z * iz + u.w)),
            static_cast<float>(camera.scale * (v.x * ix + v.y * iy + v.z * iz + v.w)), 0.0f};
}

TEST(Projection, AllThreeParametrisationsMeetTheViewPlaneAtTheSamePoint) {
    const Camera camera = startUpView();
    const Vec4 n = normalised(camera.target - camera.eye);
    const Vec4 directions[] = {
        {-20, 10, 30},           // general: parametrised by y
        {-20, 0.0005f, 30},      // y negligible: by x
        {-20, 0.0005f, 0.0f},    // y and z negligible: by x, z kept
        {0.0005f, -0.0008f, 40}, // only z: straight ahead along the z axis
        n * 50.0f,               // the target itself
    };
    for (const Vec4 d : directions) {
        const Vec4 point = camera.eye + d;
        const std::optional<Projection> p = projectPoint(camera, point);
        ASSERT_TRUE(p.has_value());
        const Projection expected = referenceProjection(camera, point);
        // Dropping a negligible component moves the result by a small fraction of a pixel.
        EXPECT_NEAR(p->x, expected.x, 0.05f) << d.x << ", " << d.y << ", " << d.z;
        EXPECT_NEAR(p->y, expected.y, 0.05f) << d.x << ", " << d.y << ", " << d.z;
        EXPECT_NEAR(p->depth, length(d), 1e-4f);
    }
}

TEST(Projection, ToWindowAddsTheCameraCentreAndTruncatesTowardZero) {
    struct Case {
        float x;
        float y;
        Point pixel;
    };
    const Case cases[] = {
        {0, 0, {216, 216}},        {-3.7f, 2.9f, {212, 218}},           {0.99f, -0.5f, {216, 215}},
        {-216.5f, -300, {0, -84}}, {1e30f, -1e30f, {INT_MAX, INT_MIN}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toWindow(resetView(), {c.x, c.y, 50}), c.pixel) << c.x << ", " << c.y;
    }
}

TEST(Projection, FramePointUsesTheUnitAxisAndNormalCrossAxis) {
    struct Case {
        FaceFrame frame;
        float s1;
        float s2;
        Vec4 expected;
    };
    const Case cases[] = {
        {{{0, 0, 1}, {0, 0, 7.5f}, {1, 0, 0}}, 2, 3, {2, 3, 7.5f}},
        {{{0, -1, 0}, {0, -7.5f, 0}, {0, 0, 1}}, 2, 3, {-3, -7.5f, 2}},
        // A bevel frame: normal (1, 0, 1) and an axis of length 4 still step one unit.
        {{{1, 0, 1}, {7, 0, 7}, {0, 4, 0}}, -6.5f, -0.70710677f, {7.5f, -6.5f, 6.5f}},
    };
    for (const Case& c : cases) {
        const Vec4 p = framePoint(c.frame, c.s1, c.s2);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
    }
}

// Whatever a pass asks, the tape answers as projecting anew would: the points it recorded, the
// points past its capacity, a point behind the eye, and everything again after the camera turned.
TEST(ProjectionTape, AnswersAsProjectingAnew) {
    const auto pointAt = [](std::size_t i) {
        const float f = static_cast<float>(i % 997);
        // Every 97th point lies behind the eye of both views.
        return i % 97 == 0 ? Vec4{0, 0, -200, 0} : Vec4{f * 0.01f, 7 - f * 0.013f, f * 0.007f, 0};
    };
    const auto expectSame = [](const Camera& camera, const std::optional<ProjectedPoint>& taped,
                               const std::optional<Projection>& direct) {
        ASSERT_EQ(taped.has_value(), direct.has_value());
        if (direct) {
            EXPECT_EQ(taped->pixel, toWindow(camera, *direct));
            EXPECT_EQ(taped->depth, direct->depth);
        }
    };
    ProjectionTape tape;
    for (const Camera& camera : {resetView(), resetView(), startUpView()}) {
        for (const std::size_t shift : {0u, 0u, 5u}) {
            tape.rewind(camera);
            for (std::size_t i = 0; i < ProjectionTape::Capacity + 10; ++i) {
                const Vec4 point = pointAt(i < 100 ? i : i + shift);
                expectSame(camera, tape.project(point), projectPoint(camera, point));
            }
        }
    }
}

} // namespace
} // namespace plix
