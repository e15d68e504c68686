#pragma once

#include "engine/vec4.h"
#include "platform/drawing/canvas.h"

namespace plix {

// The orbiting viewer. The eye stays 90 units from the target because every change is a rotation
// about a line through the target; the three planes are derived by updateCameraBasis.
struct Camera {
    float scale = 12.0f; // pixels per scene unit on the view plane
    Point centre;        // the window pixel the target is drawn at: where the owner lays it out
    float arcSegments = 6.0f; // chords of every projected arc
    Vec4 eye{0.0f, 0.0f, -90.0f, 0.0f};
    Vec4 target{0.0f, 0.0f, 0.0f, 0.0f};
    Vec4 rightPoint{5.0f, 0.0f, 0.0f, 0.0f};   // target -> rightPoint is the window's x axis
    Vec4 viewPlane{0.0f, 0.0f, 1.0f, 0.0f};    // N = unit(target - eye), through the target
    Vec4 screenXPlane{1.0f, 0.0f, 0.0f, 0.0f}; // U, window x
    Vec4 screenYPlane{0.0f, 1.0f, 0.0f, 0.0f}; // V = unit(N x U), window y (downward)
};

// Recomputes the view plane and both window-axis planes from eye, target and rightPoint.
void updateCameraBasis(Camera& camera);
// Rotates eye, target and rightPoint about the line through centre along axis (normalised here).
// The basis is not updated.
void rotateCamera(Camera& camera, Vec4 centre, Vec4 axis, float angle);
// About the window's x axis through the target.
void tiltCamera(Camera& camera, float angle);
// About the window's upward axis through the target, using the current view direction.
void turnCamera(Camera& camera, float angle);
// Tilts by tilt, then turns by turn about the axis that results from the tilt; updates the basis.
void orbitCamera(Camera& camera, float turn, float tilt);
// A turn of the camera about its target: radians about a unit axis through the target.
struct CameraTurn {
    Vec4 axis;
    float angle = 0.0f;
};
// The shortest turn after which the eye looks at a face with outward unit normal `normal` at most
// `offAngle` radians off straight on; no turn (angle 0) when it already does.
CameraTurn turnToFace(const Camera& camera, Vec4 normal, float offAngle);
// Eye, target and rightPoint back to their start positions (basis not updated).
void placeCamera(Camera& camera);
// placeCamera, then updateCameraBasis.
void resetCamera(Camera& camera);

} // namespace plix
