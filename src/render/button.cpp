#include "render/button.h"

#include "engine/strokes.h"
#include "puzzle/game_traits.h"
#include "render/sign_strokes.h"

#include <array>
#include <cstddef>

namespace plix {

namespace {

// How much darker a fully pushed-in button is drawn.
constexpr float PushShade = 0.2f;

bool projectInto(const Projector& projector, Vec4 point, Point& pixel) {
    const std::optional<ProjectedPoint> projected = projector.project(point);
    if (!projected) {
        return false;
    }
    pixel = projected->pixel;
    return true;
}

// A button's face frame made ready for the button's several points: the frame's basis and the
// lengths of its normal and axis, each worked out once rather than for every point.
class ButtonFrame {
public:
    explicit ButtonFrame(const FaceFrame& frame)
        : face_(frame), normal_(frame.normal), axis_(frame.axis), normalLength_(length(normal_)),
          axisLength_(length(axis_)) {}

    Vec4 onFace(float s1, float s2) const { return face_.point(s1, s2); }
    // offsetPoint(point, normal, axis, -height, 0): moved `height` into the face.
    Vec4 sunk(Vec4 point, float height) const {
        return offsetAlong(point, normal_, normalLength_, axis_, axisLength_, -height, 0.0f);
    }
    // offsetPoint(point, axis, normal, distance, 0): moved `distance` along the axis.
    Vec4 along(Vec4 point, float distance) const {
        return offsetAlong(point, axis_, axisLength_, normal_, normalLength_, distance, 0.0f);
    }

private:
    FrameBasis face_;
    Vec4 normal_;
    Vec4 axis_;
    float normalLength_;
    float axisLength_;
};

// The corners of the top, in polygon order (s1 - s, s2 - s), (s1 - s, s2 + s), (s1 + s, s2 + s),
// (s1 + s, s2 - s), all moved `height` inward. False when a corner is not in front of the eye.
bool projectTop(const Projector& projector, const ButtonFrame& frame, float s1, float s2,
                float height, std::array<Point, 4>& corners) {
    constexpr float s = ButtonHalfSide;
    for (int k = 0; k < 2; ++k) {
        const Vec4 onFace = frame.onFace(s1 - s, s2 - s + static_cast<float>(2 * k) * s);
        const Vec4 near = frame.sunk(onFace, height);
        const Vec4 far = frame.along(near, 2.0f * s);
        if (!projectInto(projector, near, corners[static_cast<std::size_t>(k)]) ||
            !projectInto(projector, far, corners[static_cast<std::size_t>(3 - k)])) {
            return false;
        }
    }
    return true;
}

void drawSign(Canvas& canvas, const Projector& projector, const FrameBasis& topFrame, int sign,
              Colour light, Colour dark) {
    const float unit = signUnit(sign);
    for (const SignStroke& stroke : signStrokes(sign)) {
        const Colour colour = stroke.ink == Ink::Light ? light : dark;
        if (stroke.kind == StrokeKind::Line) {
            faceLine(canvas, projector, topFrame, stroke.x * unit, stroke.y * unit,
                     stroke.x2 * unit, stroke.y2 * unit, colour);
        } else {
            faceArc(canvas, projector, topFrame, stroke.x * unit, stroke.y * unit, stroke.rotation,
                    stroke.startAngle, stroke.endAngle, stroke.radius1 * unit,
                    stroke.radius2 * unit, colour);
        }
    }
}

} // namespace

Vec4 buttonShade(Vec4 record, Vec4 background, float fog, float height) {
    return lerp(lerp(record, background, fog), background, PushShade * height);
}

void drawButton(const SceneContext& ctx, const Projector& projector, const FaceFrame& frame,
                float s1, float s2, int index) {
    if (index < 0 || index >= ButtonCount) {
        return;
    }
    const auto button = static_cast<std::size_t>(index);
    const float height = ctx.heights[button];

    const ButtonFrame buttonFrame(frame);
    std::array<Point, 4> corners;
    if (!projectTop(projector, buttonFrame, s1, s2, height, corners)) {
        return;
    }
    // The shade follows the button's place on the face, so a pushed-in button keeps it.
    const Vec4 centre = buttonFrame.onFace(s1, s2);
    const std::optional<ProjectedPoint> centreProjection = projector.project(centre);
    if (!centreProjection) {
        return;
    }
    const float fog = fogFactor(centreProjection->depth);
    const Vec4 background = ctx.scheme.background();

    if (ctx.ui.pickMode) {
        ctx.canvas.setBrushColour(buttonIdentificationColour(index));
        ctx.canvas.setPenColour(buttonIdentificationColour(index));
        ctx.canvas.polygon(corners);
        return;
    }
    const Vec4 record =
        isLitButton(ctx.ui, index) ? ctx.scheme.buttonHoverColour() : ctx.scheme.buttonColour();
    const Vec4 fill = buttonShade(record, background, fog, height);
    ctx.canvas.setBrushColour(deviceColour(fill));
    ctx.canvas.setPenColour(outlineColour(fill));
    ctx.canvas.polygon(corners);

    if (!gameTraits(ctx.puzzle.currentGame).showsSigns) {
        return;
    }
    FaceFrame topFrame = frame;
    topFrame.origin = buttonFrame.sunk(centre, height);
    drawSign(ctx.canvas, projector, topFrame, ctx.puzzle.signOfButton[button],
             deviceColour(buttonShade(ctx.scheme.inkLight(), background, fog, height)),
             deviceColour(buttonShade(ctx.scheme.inkDark(), background, fog, height)));
}

} // namespace plix
