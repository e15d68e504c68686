#include "engine/camera.h"

#include <algorithm>
#include <cmath>

namespace plix {

namespace {

// A plane with unit normal n through point q.
Vec4 planeThrough(Vec4 n, Vec4 q) {
    return {n.x, n.y, n.z, -dot(n, q)};
}

} // namespace

void updateCameraBasis(Camera& camera) {
    const Vec4 n = normalised(camera.target - camera.eye);
    camera.viewPlane = planeThrough(n, camera.target);
    const Vec4 u = normalised(camera.rightPoint - camera.target);
    camera.screenXPlane = planeThrough(u, camera.target);
    const Vec4 v = normalised(cross(n, u));
    camera.screenYPlane = planeThrough(v, camera.target);
}

void rotateCamera(Camera& camera, Vec4 centre, Vec4 axis, float angle) {
    const Vec4 k = normalised(axis);
    camera.eye = rotateAboutAxis(centre, k, camera.eye, angle);
    camera.target = rotateAboutAxis(centre, k, camera.target, angle);
    camera.rightPoint = rotateAboutAxis(centre, k, camera.rightPoint, angle);
}

void tiltCamera(Camera& camera, float angle) {
    rotateCamera(camera, camera.target, camera.rightPoint - camera.target, angle);
}

void turnCamera(Camera& camera, float angle) {
    const Vec4 viewDirection{camera.viewPlane.x, camera.viewPlane.y, camera.viewPlane.z, 0.0f};
    rotateCamera(camera, camera.target, cross(camera.rightPoint - camera.target, viewDirection),
                 angle);
}

void orbitCamera(Camera& camera, float turn, float tilt) {
    tiltCamera(camera, tilt);
    updateCameraBasis(camera);
    turnCamera(camera, turn);
    updateCameraBasis(camera);
}

// Turning the eye about toEye x normal carries it straight toward the face's normal, the shortest
// way round. A face straight behind the target leaves that axis undefined: the cube then turns
// sideways, about the window's upward axis.
CameraTurn turnToFace(const Camera& camera, Vec4 normal, float offAngle) {
    const Vec4 toEye = normalised(camera.eye - camera.target);
    // In double precision, so the browser's mathematics library and the desktop's agree on the
    // float it is rounded to, and the page turns to the same pixels.
    const auto off = static_cast<float>(
        std::acos(std::clamp(static_cast<double>(dot(toEye, normal)), -1.0, 1.0)));
    if (off <= offAngle) {
        return {};
    }
    Vec4 axis = cross(toEye, normal);
    if (length(axis) < 1.0e-4f) {
        axis = {camera.screenYPlane.x, camera.screenYPlane.y, camera.screenYPlane.z, 0.0f};
    }
    return {normalised(axis), off - offAngle};
}

void placeCamera(Camera& camera) {
    camera.eye = {0.0f, 0.0f, -90.0f, 0.0f};
    camera.target = {0.0f, 0.0f, 0.0f, 0.0f};
    camera.rightPoint = {5.0f, 0.0f, 0.0f, 0.0f};
}

void resetCamera(Camera& camera) {
    placeCamera(camera);
    updateCameraBasis(camera);
}

} // namespace plix
