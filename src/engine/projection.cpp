#include "engine/projection.h"

#include <cmath>

namespace plix {

namespace {

Vec4 planeNormal(Vec4 plane) {
    return {plane.x, plane.y, plane.z, 0.0f};
}

// The point where the line from eye along d meets the view plane, parametrised by the first
// coordinate of d that is clearly non-zero. viewDistance = N.d must exceed ViewThreshold.
Vec4 viewPlaneIntersection(const Camera& camera, Vec4 d, float viewDistance) {
    const Vec4 e = camera.eye;
    const Vec4 n = planeNormal(camera.viewPlane);
    const float t = -(dot(n, e) + camera.viewPlane.w) / viewDistance;
    Vec4 i{};
    if (std::fabs(d.y) > ViewThreshold) {
        i.y = e.y + t * d.y;
        i.x = e.x + (i.y - e.y) * d.x / d.y;
        i.z = e.z + (i.y - e.y) * d.z / d.y;
    } else if (std::fabs(d.x) > ViewThreshold) {
        i.y = e.y;
        i.x = e.x + t * d.x;
        i.z = std::fabs(d.z) > ViewThreshold ? e.z + (i.x - e.x) * d.z / d.x : e.z;
    } else {
        i.x = e.x;
        i.y = e.y;
        i.z = e.z + t * d.z;
    }
    return i;
}

} // namespace

std::optional<Projection> projectPoint(const Camera& camera, Vec4 point) {
    const Vec4 d = point - camera.eye;
    const float viewDistance = dot(planeNormal(camera.viewPlane), d);
    // Points on or behind the eye plane are invisible; those just in front of it have no usable
    // intersection and would land arbitrarily far away, so they are rejected as well.
    if (viewDistance <= ViewThreshold) {
        return std::nullopt;
    }
    const Vec4 i = viewPlaneIntersection(camera, d, viewDistance);
    const float scale = camera.scale;
    Projection result;
    result.x = scale * (dot(planeNormal(camera.screenXPlane), i) + camera.screenXPlane.w);
    result.y = scale * (dot(planeNormal(camera.screenYPlane), i) + camera.screenYPlane.w);
    result.depth = length(d);
    return result;
}

Point toWindow(const Camera& camera, const Projection& projection) {
    const auto centreX = static_cast<float>(camera.centre.x);
    const auto centreY = static_cast<float>(camera.centre.y);
    return {truncateToInt(centreX + projection.x), truncateToInt(centreY + projection.y)};
}

Vec4 framePoint(const FaceFrame& frame, float s1, float s2) {
    return FrameBasis(frame).point(s1, s2);
}

FrameBasis::FrameBasis(const FaceFrame& frame)
    : origin_(frame.origin), first_(frame.axis), second_(cross(frame.normal, frame.axis)),
      firstLength_(length(first_)), secondLength_(length(second_)) {}

} // namespace plix
