#include "engine/surfaces.h"

#include <span>

namespace plix {

namespace {

constexpr float OneSeventh = 1.0f / 7.0f;
constexpr float OneThird = 1.0f / 3.0f;
constexpr int GridCells = 7;
constexpr int HoleWallQuads = 8;
constexpr float HoleHalfWidth = 13.0f / 7.0f;
constexpr float FogNear = 79.0f;  // distance with the record's own colour
constexpr float FogRange = 22.0f; // distance over which it fades to the background

struct Paint {
    Colour fill = Black;
    Colour outline = Black;
};

// A projected polygon corner with the distance that colours the polygon it starts. A corner behind
// the eye sits at the window centre and colours its polygon in the background, as if infinitely
// far away (the orbiting camera never produces one).
struct ShadedVertex {
    Point pixel;
    float depth = 0.0f;
    bool behindEye = false;
};

ShadedVertex shadeOrCentre(const SurfaceContext& ctx, Vec4 scenePoint) {
    const std::optional<ProjectedPoint> projected = ctx.projector.project(scenePoint);
    if (!projected) {
        return {ctx.projector.camera().centre, 0.0f, true};
    }
    return {projected->pixel, projected->depth, false};
}

Paint backgroundPaint(const SurfaceContext& ctx) {
    const Colour background = deviceColour(ctx.background);
    return {background, background};
}

// The brush and pen of a polygon fogged by its distance from the eye. Surfaces hide what lies
// behind them but must never read back as a pickable item, so in pick mode they are painted in the
// background alone and the fog is not worked out at all.
Paint foggedPaint(const SurfaceContext& ctx, Vec4 record, float depth) {
    if (ctx.pickMode) {
        return backgroundPaint(ctx);
    }
    const Vec4 colour = lerp(record, ctx.background, fogFactor(depth));
    return {deviceColour(colour), outlineColour(colour)};
}

// The paint of the polygon a corner starts, worked out only for the corners that start one.
Paint paintOf(const SurfaceContext& ctx, Vec4 record, const ShadedVertex& shade) {
    return shade.behindEye ? backgroundPaint(ctx) : foggedPaint(ctx, record, shade.depth);
}

void fillPolygon(SurfaceContext& ctx, Paint paint, std::span<const Point> corners) {
    ctx.canvas.setBrushColour(paint.fill);
    ctx.canvas.setPenColour(paint.outline);
    ctx.canvas.polygon(corners);
}

void fillQuad(SurfaceContext& ctx, Paint paint, Point p0, Point p1, Point p2, Point p3) {
    const Point corners[] = {p0, p1, p2, p3};
    fillPolygon(ctx, paint, corners);
}

} // namespace

FaceCellMask startFaceCellMask() {
    FaceCellMask mask{};
    constexpr int HoleLines[] = {1, 2, 4, 5};
    for (const int row : HoleLines) {
        for (const int column : HoleLines) {
            mask[row][column] = 1;
        }
    }
    return mask;
}

float fogFactor(float depth) {
    const float beyondNear = depth - FogNear;
    if (beyondNear > FogRange) {
        return 1.0f;
    }
    return beyondNear / FogRange;
}

void drawFaceGrid(SurfaceContext& ctx, Vec4 faceColour, Vec4 a, Vec4 c, Vec4 e) {
    const Vec4 rowStep = (c - a) * OneSeventh;
    const Vec4 columnStep = (e - a) * OneSeventh;
    const FrameBasis basis(ctx.frame);
    ShadedVertex grid[GridCells + 1][GridCells + 1];
    for (int row = 0; row <= GridCells; ++row) {
        for (int column = 0; column <= GridCells; ++column) {
            const Vec4 g =
                a + rowStep * static_cast<float>(row) + columnStep * static_cast<float>(column);
            grid[row][column] = shadeOrCentre(ctx, basis.point(g.x, g.y));
        }
    }
    for (int row = 0; row < GridCells; ++row) {
        for (int column = 0; column < GridCells; ++column) {
            if (ctx.cellMask[row][column] == 1) {
                continue;
            }
            fillQuad(ctx, paintOf(ctx, faceColour, grid[row][column]), grid[row][column].pixel,
                     grid[row + 1][column].pixel, grid[row + 1][column + 1].pixel,
                     grid[row][column + 1].pixel);
        }
    }
}

void drawStrip(SurfaceContext& ctx, Vec4 bevelColour, Vec4 a, Vec4 c, Vec4 e) {
    const Vec4 step = (c - a) * OneSeventh;
    const FrameBasis basis(ctx.frame);
    ShadedVertex first[GridCells + 1];
    Point second[GridCells + 1];
    for (int i = 0; i <= GridCells; ++i) {
        const Vec4 along = step * static_cast<float>(i);
        const Vec4 l1 = a + along;
        const Vec4 l2 = e + along;
        first[i] = shadeOrCentre(ctx, basis.point(l1.x, l1.y));
        // Only the first line's depths colour the band.
        second[i] = shadeOrCentre(ctx, basis.point(l2.x, l2.y)).pixel;
    }
    for (int k = 0; k < GridCells; ++k) {
        fillQuad(ctx, paintOf(ctx, bevelColour, first[k]), first[k].pixel, first[k + 1].pixel,
                 second[k + 1], second[k]);
    }
}

void drawHoleWalls(SurfaceContext& ctx, Vec4 holeColour, float a, float b) {
    constexpr float w = HoleHalfWidth;
    // The square's outline in steps of w, closed by repeating the first point.
    const float perimeter[HoleWallQuads + 1][2] = {{a - w, b - w}, {a - w, b},     {a - w, b + w},
                                                   {a, b + w},     {a + w, b + w}, {a + w, b},
                                                   {a + w, b - w}, {a, b - w},     {a - w, b - w}};
    const Vec4 unitNormal = normalised(ctx.frame.normal); // points out of the surface
    const FrameBasis basis(ctx.frame);
    ShadedVertex outer[HoleWallQuads + 1];
    Point inner[HoleWallQuads + 1];
    bool visible[HoleWallQuads + 1] = {};
    for (int m = 0; m <= HoleWallQuads; ++m) {
        const Vec4 outerPoint = basis.point(perimeter[m][0], perimeter[m][1]);
        const std::optional<ProjectedPoint> outerProjection = ctx.projector.project(outerPoint);
        if (!outerProjection) {
            continue;
        }
        const std::optional<ProjectedPoint> innerProjection =
            ctx.projector.project(outerPoint - unitNormal);
        if (!innerProjection) {
            continue;
        }
        outer[m] = {outerProjection->pixel, innerProjection->depth, false};
        inner[m] = innerProjection->pixel;
        visible[m] = true;
    }
    for (int m = 0; m < HoleWallQuads; ++m) {
        // A wall with a corner behind the eye has no defined shape; it is left out.
        if (!visible[m] || !visible[m + 1]) {
            continue;
        }
        fillQuad(ctx, paintOf(ctx, holeColour, outer[m]), outer[m].pixel, outer[m + 1].pixel,
                 inner[m + 1], inner[m]);
    }
}

void drawCornerTriangle(SurfaceContext& ctx, Vec4 bevelColour, Vec4 p1, Vec4 p2, Vec4 p3) {
    const std::optional<ProjectedPoint> centroid = ctx.projector.project((p1 + p2 + p3) * OneThird);
    if (!centroid) {
        return;
    }
    const std::optional<ProjectedPoint> corners[] = {
        ctx.projector.project(p1), ctx.projector.project(p2), ctx.projector.project(p3)};
    Point pixels[3];
    for (int i = 0; i < 3; ++i) {
        if (!corners[i]) {
            return;
        }
        pixels[i] = corners[i]->pixel;
    }
    fillPolygon(ctx, foggedPaint(ctx, bevelColour, centroid->depth), pixels);
}

} // namespace plix
