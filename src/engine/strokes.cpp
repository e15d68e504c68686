#include "engine/strokes.h"

#include <cmath>
#include <numbers>

namespace plix {

namespace {

constexpr float RadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Sample i of an elliptic arc in its own 2D coordinates (face coordinates or pixels), before the
// projection: a point of the unrotated ellipse, turned about the centre, then moved to it.
Vec4 arcSample(float c1, float c2, float rotation, float start, float step, int i, float radius1,
               float radius2) {
    const float theta = (start + static_cast<float>(i) * step) * RadiansPerDegree;
    const Vec4 onEllipse{std::cos(theta) * radius1, std::sin(theta) * radius2, 0.0f, 0.0f};
    const Vec4 turned = rotatePlanar(onEllipse, rotation * RadiansPerDegree);
    return {turned.x + c1, turned.y + c2, 0.0f, 0.0f};
}

// The loop runs while i < arcSegments + 1, so a fractional count still ends on a whole sample.
bool moreSamples(int i, float arcSegments) {
    return static_cast<float>(i) < arcSegments + 1.0f;
}

} // namespace

void screenArc(Canvas& canvas, int cx, int cy, float rotation, float start, float end,
               float radius1, float radius2, Colour colour, float arcSegments) {
    canvas.setPenColour(colour);
    const float step = (end - start) / arcSegments;
    for (int i = 0; moreSamples(i, arcSegments); ++i) {
        const Vec4 p = arcSample(static_cast<float>(cx), static_cast<float>(cy), rotation, start,
                                 step, i, radius1, radius2);
        const int x = truncateToInt(p.x);
        const int y = truncateToInt(p.y);
        if (i == 0) {
            canvas.moveTo(x, y);
        } else {
            canvas.lineTo(x, y);
        }
    }
}

void planeArc(Canvas& canvas, const Projector& projector, Vec4 origin, Vec4 normal, Vec4 axis,
              float c1, float c2, float rotation, float start, float end, float radius1,
              float radius2, Colour colour) {
    canvas.setPenColour(colour);
    const FrameBasis plane(FaceFrame{normal, origin, axis});
    const float arcSegments = projector.camera().arcSegments;
    const float step = (end - start) / arcSegments;
    bool penDown = false;
    for (int i = 0; moreSamples(i, arcSegments); ++i) {
        const Vec4 p = arcSample(c1, c2, rotation, start, step, i, radius1, radius2);
        const std::optional<ProjectedPoint> projected = projector.project(plane.point(p.x, p.y));
        if (!projected) {
            penDown = false; // the arc passes behind the eye: lift the pen
            continue;
        }
        const Point pixel = projected->pixel;
        if (penDown) {
            canvas.lineTo(pixel.x, pixel.y);
        } else {
            canvas.moveTo(pixel.x, pixel.y);
            penDown = true;
        }
    }
}

void planeLine(Canvas& canvas, const Projector& projector, Vec4 origin, Vec4 normal, Vec4 axis,
               float a1, float a2, float b1, float b2, Colour colour) {
    canvas.setPenColour(colour);
    const FrameBasis plane(FaceFrame{normal, origin, axis});
    const std::optional<ProjectedPoint> first = projector.project(plane.point(a1, a2));
    if (!first) {
        return;
    }
    const std::optional<ProjectedPoint> second = projector.project(plane.point(b1, b2));
    if (!second) {
        return;
    }
    const Point from = first->pixel;
    const Point to = second->pixel;
    canvas.moveTo(from.x, from.y);
    canvas.lineTo(to.x, to.y);
}

void faceLine(Canvas& canvas, const Projector& projector, const FaceFrame& frame, float a1,
              float a2, float b1, float b2, Colour colour) {
    planeLine(canvas, projector, frame.origin, frame.normal, frame.axis, a1, a2, b1, b2, colour);
}

void faceArc(Canvas& canvas, const Projector& projector, const FaceFrame& frame, float c1, float c2,
             float rotation, float start, float end, float radius1, float radius2, Colour colour) {
    planeArc(canvas, projector, frame.origin, frame.normal, frame.axis, c1, c2, rotation, start,
             end, radius1, radius2, colour);
}

} // namespace plix
