/*
 * Draws lines and elliptic arcs with the canvas pen, either straight in pixels or on a plane of
 * the scene. An arc is sampled in its own 2D coordinates; screenArc truncates the samples to
 * pixels, while faceArc passes them through the frame and the projector. planeArc and planeLine
 * build a basis for one stroke and hand over to faceArc and faceLine.
 */
#include "engine/strokes.h"

#include <cmath>
#include <numbers>

namespace plix {

namespace {

constexpr float RadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Sample i of an elliptic arc in its own 2D coordinates (face coordinates or pixels), before the
// projection: a point of the unrotated ellipse, turned about the centre (every sample by the same
// turn, worked out once per arc), then moved to it.
Vec4 arcSample(float c1, float c2, PlanarTurn turn, float start, float step, int i, float radius1,
               float radius2) {
    // The angle is computed from i instead of summed, so rounding does not build up. It is the
    // ellipse's parameter, not the direction seen from the centre: radii 2 and 1 at 45 degrees
    // give about (1.41, 0.71).
    const float theta = (start + static_cast<float>(i) * step) * RadiansPerDegree;
    const Vec4 onEllipse{std::cos(theta) * radius1, std::sin(theta) * radius2, 0.0f, 0.0f};
    const Vec4 turned = rotatePlanar(onEllipse, turn);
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
    // From 0 to 90 degrees with 6 segments the step is 15, and samples 0 to 6 end exactly on 90.
    // An end below start gives a negative step and runs the arc the other way.
    const float step = (end - start) / arcSegments;
    const PlanarTurn turn = planarTurn(rotation * RadiansPerDegree);
    for (int i = 0; moreSamples(i, arcSegments); ++i) {
        const Vec4 p = arcSample(static_cast<float>(cx), static_cast<float>(cy), turn, start, step,
                                 i, radius1, radius2);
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
    // FaceFrame takes normal before origin, the reverse of this parameter list. Both are Vec4, so
    // a swap would still compile.
    faceArc(canvas, projector, FrameBasis(FaceFrame{normal, origin, axis}), c1, c2, rotation, start,
            end, radius1, radius2, colour);
}

void planeLine(Canvas& canvas, const Projector& projector, Vec4 origin, Vec4 normal, Vec4 axis,
               float a1, float a2, float b1, float b2, Colour colour) {
    faceLine(canvas, projector, FrameBasis(FaceFrame{normal, origin, axis}), a1, a2, b1, b2,
             colour);
}

void faceLine(Canvas& canvas, const Projector& projector, const FrameBasis& frame, float a1,
              float a2, float b1, float b2, Colour colour) {
    canvas.setPenColour(colour);
    // Both ends must project before the pen moves, though its colour is already set. When the
    // first end fails, the second is not requested and takes no place on a tape.
    const std::optional<ProjectedPoint> first = projector.project(frame.point(a1, a2));
    if (!first) {
        return;
    }
    const std::optional<ProjectedPoint> second = projector.project(frame.point(b1, b2));
    if (!second) {
        return;
    }
    canvas.moveTo(first->pixel.x, first->pixel.y);
    canvas.lineTo(second->pixel.x, second->pixel.y);
}

void faceArc(Canvas& canvas, const Projector& projector, const FrameBasis& frame, float c1,
             float c2, float rotation, float start, float end, float radius1, float radius2,
             Colour colour) {
    canvas.setPenColour(colour);
    const float arcSegments = projector.camera().arcSegments;
    const float step = (end - start) / arcSegments;
    const PlanarTurn turn = planarTurn(rotation * RadiansPerDegree);
    // Tracks whether the previous sample was visible; testing i == 0 would not do, because the
    // first visible sample may come later. If sample 3 of 0 to 6 is hidden, chords 0-1, 1-2, 4-5
    // and 5-6 are drawn.
    bool penDown = false;
    for (int i = 0; moreSamples(i, arcSegments); ++i) {
        const Vec4 p = arcSample(c1, c2, turn, start, step, i, radius1, radius2);
        const std::optional<ProjectedPoint> projected = projector.project(frame.point(p.x, p.y));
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

} // namespace plix
