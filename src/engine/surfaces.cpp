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

// A projected polygon corner with the paint of the polygon it starts.
struct ShadedVertex {
    Point pixel;
    Paint paint;
};

Paint foggedPaint(Vec4 record, Vec4 background, float depth) {
    const Vec4 colour = lerp(record, background, fogFactor(depth));
    return {deviceColour(colour), outlineColour(colour)};
}

// A vertex behind the eye sits at the window centre; it takes the background colour, as if
// infinitely far away (the orbiting camera never produces one).
ShadedVertex shadeOrCentre(const SurfaceContext& ctx, Vec4 record, Vec4 scenePoint) {
    const std::optional<Projection> projection = projectPoint(ctx.camera, scenePoint);
    if (!projection) {
        const Colour background = deviceColour(ctx.background);
        return {toWindow(Projection{}), {background, background}};
    }
    return {toWindow(*projection), foggedPaint(record, ctx.background, projection->depth)};
}

void fillPolygon(SurfaceContext& ctx, Paint paint, std::span<const Point> corners) {
    if (ctx.pickMode) {
        // Surfaces hide what lies behind them but must never read back as a pickable item.
        const Colour background = deviceColour(ctx.background);
        paint = {background, background};
    }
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
    ShadedVertex grid[GridCells + 1][GridCells + 1];
    for (int row = 0; row <= GridCells; ++row) {
        for (int column = 0; column <= GridCells; ++column) {
            const Vec4 g =
                a + rowStep * static_cast<float>(row) + columnStep * static_cast<float>(column);
            grid[row][column] = shadeOrCentre(ctx, faceColour, framePoint(ctx.frame, g.x, g.y));
        }
    }
    for (int row = 0; row < GridCells; ++row) {
        for (int column = 0; column < GridCells; ++column) {
            if (ctx.cellMask[row][column] == 1) {
                continue;
            }
            fillQuad(ctx, grid[row][column].paint, grid[row][column].pixel,
                     grid[row + 1][column].pixel, grid[row + 1][column + 1].pixel,
                     grid[row][column + 1].pixel);
        }
    }
}

void drawStrip(SurfaceContext& ctx, Vec4 bevelColour, Vec4 a, Vec4 c, Vec4 e) {
    const Vec4 step = (c - a) * OneSeventh;
    ShadedVertex first[GridCells + 1];
    Point second[GridCells + 1];
    for (int i = 0; i <= GridCells; ++i) {
        const Vec4 along = step * static_cast<float>(i);
        const Vec4 l1 = a + along;
        const Vec4 l2 = e + along;
        first[i] = shadeOrCentre(ctx, bevelColour, framePoint(ctx.frame, l1.x, l1.y));
        // Only the first line's depths colour the band.
        second[i] = shadeOrCentre(ctx, bevelColour, framePoint(ctx.frame, l2.x, l2.y)).pixel;
    }
    for (int k = 0; k < GridCells; ++k) {
        fillQuad(ctx, first[k].paint, first[k].pixel, first[k + 1].pixel, second[k + 1], second[k]);
    }
}

void drawHoleWalls(SurfaceContext& ctx, Vec4 holeColour, float a, float b) {
    constexpr float w = HoleHalfWidth;
    // The square's outline in steps of w, closed by repeating the first point.
    const float perimeter[HoleWallQuads + 1][2] = {{a - w, b - w}, {a - w, b},     {a - w, b + w},
                                                   {a, b + w},     {a + w, b + w}, {a + w, b},
                                                   {a + w, b - w}, {a, b - w},     {a - w, b - w}};
    const Vec4 unitNormal = normalised(ctx.frame.normal); // points out of the surface
    ShadedVertex outer[HoleWallQuads + 1];
    Point inner[HoleWallQuads + 1];
    bool visible[HoleWallQuads + 1] = {};
    for (int m = 0; m <= HoleWallQuads; ++m) {
        const Vec4 outerPoint = framePoint(ctx.frame, perimeter[m][0], perimeter[m][1]);
        const std::optional<Projection> outerProjection = projectPoint(ctx.camera, outerPoint);
        if (!outerProjection) {
            continue;
        }
        const std::optional<Projection> innerProjection =
            projectPoint(ctx.camera, outerPoint - unitNormal);
        if (!innerProjection) {
            continue;
        }
        outer[m] = {toWindow(*outerProjection),
                    foggedPaint(holeColour, ctx.background, innerProjection->depth)};
        inner[m] = toWindow(*innerProjection);
        visible[m] = true;
    }
    for (int m = 0; m < HoleWallQuads; ++m) {
        // A wall with a corner behind the eye has no defined shape; it is left out.
        if (!visible[m] || !visible[m + 1]) {
            continue;
        }
        fillQuad(ctx, outer[m].paint, outer[m].pixel, outer[m + 1].pixel, inner[m + 1], inner[m]);
    }
}

void drawCornerTriangle(SurfaceContext& ctx, Vec4 bevelColour, Vec4 p1, Vec4 p2, Vec4 p3) {
    const std::optional<Projection> centroid = projectPoint(ctx.camera, (p1 + p2 + p3) * OneThird);
    if (!centroid) {
        return;
    }
    const std::optional<Projection> corners[] = {
        projectPoint(ctx.camera, p1), projectPoint(ctx.camera, p2), projectPoint(ctx.camera, p3)};
    Point pixels[3];
    for (int i = 0; i < 3; ++i) {
        if (!corners[i]) {
            return;
        }
        pixels[i] = toWindow(*corners[i]);
    }
    fillPolygon(ctx, foggedPaint(bevelColour, ctx.background, centroid->depth), pixels);
}

} // namespace plix
