#pragma once

#include "engine/camera.h"
#include "engine/projection.h"
#include "engine/projector.h"
#include "engine/vec4.h"
#include "platform/drawing/canvas.h"

#include <array>

namespace plix {

// Rows and columns 0 ... 6 are used; 1 marks a face-grid cell left open (a button hole).
using FaceCellMask = std::array<std::array<int, 8>, 8>;

// The sixteen hole cells: (r, c) with r and c both in {1, 2, 4, 5}.
FaceCellMask startFaceCellMask();

// Fog from the eye distance: 0 at 79, 1 from 101 on, no lower bound (nearer points brighten).
float fogFactor(float depth);

// What the surface primitives draw with. The caller sets frame before each call.
struct SurfaceContext {
    Canvas& canvas;
    Projector projector;
    FaceFrame frame;
    Vec4 background; // fog target, and the only colour painted in pick mode
    bool pickMode;   // identification pass: brush and pen in the background colour
    const FaceCellMask& cellMask;
};

// The parallelogram from a toward c and toward e (face coordinates) as 7 x 7 quads, skipping the
// masked cells; each cell is fogged by its first corner.
void drawFaceGrid(SurfaceContext& ctx, Vec4 faceColour, Vec4 a, Vec4 c, Vec4 e);
// A band of 7 quads between the line a -> c and its parallel starting at e (face coordinates).
void drawStrip(SurfaceContext& ctx, Vec4 bevelColour, Vec4 a, Vec4 c, Vec4 e);
// The 8 inner wall quads of the square hole around face point (a, b), one unit deep.
void drawHoleWalls(SurfaceContext& ctx, Vec4 holeColour, float a, float b);
// One triangle of three scene points; nothing when any of them or the centroid is behind the eye.
void drawCornerTriangle(SurfaceContext& ctx, Vec4 bevelColour, Vec4 p1, Vec4 p2, Vec4 p3);

} // namespace plix
