#pragma once

#include "engine/camera.h"
#include "engine/vec4.h"
#include "platform/drawing/canvas.h"

#include <optional>

namespace plix {

// Smallest magnitude the projection treats as different from zero.
constexpr float ViewThreshold = 0.001f;

// A projected scene point: offsets from the camera's centre in pixels (y grows downward) and the
// distance from the eye in scene units.
struct Projection {
    float x = 0.0f;
    float y = 0.0f;
    float depth = 0.0f;
};

// Projects point through the camera onto the window. Empty when the point is not in front of the
// eye: on or behind the eye plane, or so close to it (ViewThreshold) that no intersection exists.
std::optional<Projection> projectPoint(const Camera& camera, Vec4 point);

// The window pixel of a projection through camera: its centre plus the offset, truncated toward
// zero.
Point toWindow(const Camera& camera, const Projection& projection);

// A 2D coordinate system laid on a plane of the scene. The second face direction is
// cross(normal, axis); only the directions of normal and axis matter.
struct FaceFrame {
    Vec4 normal;
    Vec4 origin; // the scene point of face coordinates (0, 0)
    Vec4 axis;   // direction of the first face coordinate
};

// The scene point of face coordinates (s1, s2).
Vec4 framePoint(const FaceFrame& frame, float s1, float s2);

// A face frame made ready for many points: its two directions and their lengths are worked out
// once instead of for every point. point(s1, s2) is framePoint(frame, s1, s2) to the bit.
class FrameBasis {
public:
    // Not explicit: whatever takes a basis also takes the frame itself.
    FrameBasis(const FaceFrame& frame);
    Vec4 point(float s1, float s2) const {
        return offsetAlong(origin_, first_, firstLength_, second_, secondLength_, s1, s2);
    }

private:
    Vec4 origin_;
    Vec4 first_;
    Vec4 second_;
    float firstLength_;
    float secondLength_;
};

} // namespace plix
