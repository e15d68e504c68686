#include "engine/camera.h"

#include <cmath>
#include <gtest/gtest.h>

namespace plix {
namespace {

void expectVec(Vec4 actual, Vec4 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Vec4 normalOf(Vec4 plane) {
    return {plane.x, plane.y, plane.z, 0.0f};
}

Camera resetCameraValue() {
    Camera camera;
    camera.eye = {1, 2, 3};
    camera.rightPoint = {0, 7, 0};
    resetCamera(camera);
    return camera;
}

TEST(Camera, ResetLooksAlongZWithWindowAxesXAndY) {
    const Camera camera = resetCameraValue();
    expectVec(camera.eye, {0, 0, -90}, 0);
    expectVec(camera.rightPoint, {5, 0, 0}, 0);
    expectVec(normalOf(camera.viewPlane), {0, 0, 1}, 0);
    expectVec(normalOf(camera.screenXPlane), {1, 0, 0}, 0);
    expectVec(normalOf(camera.screenYPlane), {0, 1, 0}, 0);
    EXPECT_EQ(camera.viewPlane.w, 0.0f);
    EXPECT_EQ(camera.scale, 12.0f);
    EXPECT_EQ(camera.arcSegments, 6.0f);
}

TEST(Camera, DefaultRecordHoldsTheResetBasis) {
    const Camera fresh;
    const Camera reset = resetCameraValue();
    expectVec(normalOf(fresh.viewPlane), normalOf(reset.viewPlane), 0);
    expectVec(normalOf(fresh.screenXPlane), normalOf(reset.screenXPlane), 0);
    expectVec(normalOf(fresh.screenYPlane), normalOf(reset.screenYPlane), 0);
}

TEST(Camera, SmallOrbitStepsFromTheResetPosition) {
    struct Case {
        float turn;
        float tilt;
        Vec4 eye;
        Vec4 u;
        Vec4 v;
    };
    const Case cases[] = {
        {-0.01f, 0.0f, {-0.9f, 0, -89.9955f}, {0.99995f, 0, -0.01f}, {0, 1, 0}},
        {0.0f, -0.01f, {0, -0.9f, -89.9955f}, {1, 0, 0}, {0, 0.99995f, -0.01f}},
    };
    for (const Case& c : cases) {
        Camera camera = resetCameraValue();
        orbitCamera(camera, c.turn, c.tilt);
        expectVec(camera.eye, c.eye, 1e-3f);
        expectVec(normalOf(camera.screenXPlane), c.u, 1e-4f);
        expectVec(normalOf(camera.screenYPlane), c.v, 1e-4f);
    }
}

TEST(Camera, StartUpOrbitPlacesTheEyeNinetyUnitsFromTheCentre) {
    Camera camera = resetCameraValue();
    orbitCamera(camera, 1.0f, 0.0f);
    orbitCamera(camera, 0.0f, -0.45f);
    expectVec(camera.eye, {68.19f, -39.15f, -43.79f}, 0.01f);
    EXPECT_NEAR(length(camera.eye - camera.target), 90.0f, 1e-3f);
    // The basis stays orthonormal and N points from the eye to the target.
    const Vec4 n = normalOf(camera.viewPlane);
    const Vec4 u = normalOf(camera.screenXPlane);
    const Vec4 v = normalOf(camera.screenYPlane);
    EXPECT_NEAR(dot(n, u), 0.0f, 1e-5f);
    EXPECT_NEAR(dot(n, v), 0.0f, 1e-5f);
    EXPECT_NEAR(dot(u, v), 0.0f, 1e-5f);
    expectVec(n, normalised(camera.target - camera.eye), 1e-6f);
}

TEST(Camera, TiltKeepsTheWindowXAxisAndTurnKeepsTheTarget) {
    Camera camera = resetCameraValue();
    orbitCamera(camera, 0.3f, 0.2f);
    const Camera before = camera;

    tiltCamera(camera, 0.7f);
    expectVec(camera.rightPoint, before.rightPoint, 1e-5f);
    expectVec(camera.target, before.target, 0);
    EXPECT_GT(length(camera.eye - before.eye), 1.0f);

    updateCameraBasis(camera);
    const Camera tilted = camera;
    turnCamera(camera, 0.7f);
    expectVec(camera.target, before.target, 0);
    EXPECT_GT(length(camera.rightPoint - tilted.rightPoint), 1.0f);
}

TEST(Camera, PlaceRestoresPositionsWithoutTouchingTheBasis) {
    Camera camera = resetCameraValue();
    orbitCamera(camera, 0.5f, 0.5f);
    const Vec4 turnedView = camera.viewPlane;
    placeCamera(camera);
    expectVec(camera.eye, {0, 0, -90}, 0);
    expectVec(normalOf(camera.viewPlane), normalOf(turnedView), 0);
}

// Every face, seen from the reset view and from a turned one: a face already in view needs no
// turn; any other is brought round to exactly the angle asked for, the eye kept 90 from the target
// and the window's axes kept square to the view. The face straight behind (+z from the reset view)
// has no shortest way round and still comes round.
TEST(Camera, TurnToFaceBringsEveryFaceRoundToTheAngleAsked) {
    constexpr float InView = 0.87f; // about 50 degrees
    constexpr float Asked = 0.52f;  // about 30 degrees
    const Vec4 normals[] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {-1, 0, 0}, {0, -1, 0}};
    Camera turned = resetCameraValue();
    orbitCamera(turned, 1.0f, 0.0f);
    orbitCamera(turned, 0.0f, -0.45f);
    for (const Camera& from : {resetCameraValue(), turned}) {
        for (const Vec4 normal : normals) {
            const auto offAngle = [&normal](const Camera& camera) {
                return std::acos(dot(normalised(camera.eye - camera.target), normal));
            };
            const float before = offAngle(from);
            const CameraTurn turn = turnToFace(from, normal, InView);
            if (before <= InView) {
                EXPECT_EQ(turn.angle, 0.0f) << before;
                continue;
            }
            EXPECT_GT(turn.angle, 0.0f) << before;
            Camera camera = from;
            const CameraTurn full = turnToFace(camera, normal, Asked);
            rotateCamera(camera, camera.target, full.axis, full.angle);
            updateCameraBasis(camera);
            EXPECT_NEAR(offAngle(camera), Asked, 1e-3f) << before;
            EXPECT_NEAR(length(camera.eye - camera.target), 90.0f, 1e-3f);
            EXPECT_NEAR(dot(normalOf(camera.viewPlane), normalOf(camera.screenXPlane)), 0.0f,
                        1e-4f);
            // The shortest way: no more than the angle between where it looked and where it ends.
            EXPECT_NEAR(full.angle, before - Asked, 1e-3f);
        }
    }
}

} // namespace
} // namespace plix
