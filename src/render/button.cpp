#include "render/button.h"

#include "engine/strokes.h"
#include "puzzle/game_traits.h"
#include "render/contrast.h"
#include "render/sign_strokes.h"

#include <algorithm>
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

// The corners of a square round a point of a face, going round, and how near and far from the
// eye they are.
struct ProjectedSquare {
    std::array<Point, 4> corners;
    float nearest = 0.0f;
    float farthest = 0.0f;
};

// The square of half side `half` round face point (s1, s2); false when a corner is not in front
// of the eye.
bool projectSquare(const Projector& projector, const FrameBasis& face, float s1, float s2,
                   float half, ProjectedSquare& square) {
    constexpr std::array<std::array<float, 2>, 4> Corners{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
    for (std::size_t k = 0; k < Corners.size(); ++k) {
        const auto [d1, d2] = Corners[k];
        const std::optional<ProjectedPoint> corner =
            projector.project(face.point(s1 + d1 * half, s2 + d2 * half));
        if (!corner) {
            return false;
        }
        square.corners[k] = corner->pixel;
        square.nearest = k == 0 ? corner->depth : std::min(square.nearest, corner->depth);
        square.farthest = k == 0 ? corner->depth : std::max(square.farthest, corner->depth);
    }
    return true;
}

// White or dark, whichever stands out more against every face colour given, as its cells' fill
// and as their lighter outline.
Colour standingOut(const std::array<Vec4, 2>& faces, Colour dark) {
    const auto worst = [&faces](Colour colour) {
        double ratio = 21.0;
        for (const Vec4 face : faces) {
            ratio = std::min({ratio, contrastRatio(colour, deviceColour(face)),
                              contrastRatio(colour, outlineColour(face))});
        }
        return ratio;
    };
    return worst(White) > worst(dark) ? White : dark;
}

// The band between two squares, as four quadrilaterals.
void drawRing(Canvas& canvas, const std::array<Point, 4>& inner, const std::array<Point, 4>& outer,
              Colour colour) {
    canvas.setBrushColour(colour);
    canvas.setPenColour(colour);
    for (std::size_t k = 0; k < inner.size(); ++k) {
        const std::size_t next = (k + 1) % inner.size();
        const std::array<Point, 4> side{inner[k], inner[next], outer[next], outer[k]};
        canvas.polygon(side);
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

void drawButtonMark(const SceneContext& ctx, const Projector& projector, const FaceFrame& frame,
                    float s1, float s2) {
    if (ctx.ui.pickMode) {
        return;
    }
    constexpr float Inner = ButtonHalfSide - ButtonMarkOverlap;
    constexpr float Between = ButtonHalfSide + ButtonMarkInnerWidth;
    constexpr float Outer = Between + ButtonMarkOuterWidth;
    const FrameBasis face(frame);
    ProjectedSquare inner;
    ProjectedSquare between;
    ProjectedSquare outer;
    if (!projectSquare(projector, face, s1, s2, Inner, inner) ||
        !projectSquare(projector, face, s1, s2, Between, between) ||
        !projectSquare(projector, face, s1, s2, Outer, outer)) {
        return;
    }
    const Colour dark = deviceColour(ctx.scheme.background());
    // The face cells round the mark, each fogged by its own distance, at their nearest and
    // farthest.
    const Vec4 faceColour = ctx.scheme.faceColour();
    const Vec4 background = ctx.scheme.background();
    const std::array<Vec4, 2> faces{lerp(faceColour, background, fogFactor(outer.nearest)),
                                    lerp(faceColour, background, fogFactor(outer.farthest))};
    // The outer ring first: the inner one's outline then keeps the edge between them sharp.
    drawRing(ctx.canvas, between.corners, outer.corners, standingOut(faces, dark));
    drawRing(ctx.canvas, inner.corners, between.corners, dark);
}

} // namespace plix
