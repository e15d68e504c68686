#pragma once

#include "engine/camera.h"
#include "engine/projection.h"
#include "engine/projector.h"
#include "engine/vec4.h"
#include "platform/drawing/canvas.h"

namespace plix {

// Every routine sets the canvas pen colour to colour first and then draws with the pen. Angles are
// in degrees; arcs are arcSegments straight chords through arcSegments + 1 sample points. In face
// coordinates angle 0 points along +s1 and grows toward +s2; in pixels along +x, toward +y.

// An elliptic arc directly in pixels, centred at (cx, cy); radius1 along x and radius2 along y
// before the rotation. Every sample point is drawn.
void screenArc(Canvas& canvas, int cx, int cy, float rotation, float start, float end,
               float radius1, float radius2, Colour colour, float arcSegments);

// An elliptic arc in the plane (origin, normal, axis) centred at face coordinates (c1, c2),
// projected. A sample point behind the eye lifts the pen, so the arc is drawn in its visible
// pieces.
void planeArc(Canvas& canvas, const Projector& projector, Vec4 origin, Vec4 normal, Vec4 axis,
              float c1, float c2, float rotation, float start, float end, float radius1,
              float radius2, Colour colour);

// The segment (a1, a2) -> (b1, b2) in the plane (origin, normal, axis), projected: drawn whole, or
// not at all when either end is behind the eye.
void planeLine(Canvas& canvas, const Projector& projector, Vec4 origin, Vec4 normal, Vec4 axis,
               float a1, float a2, float b1, float b2, Colour colour);

// planeLine in the given face frame. A sign's strokes all lie in one frame, made ready once.
void faceLine(Canvas& canvas, const Projector& projector, const FrameBasis& frame, float a1,
              float a2, float b1, float b2, Colour colour);

// planeArc in the given face frame.
void faceArc(Canvas& canvas, const Projector& projector, const FrameBasis& frame, float c1,
             float c2, float rotation, float start, float end, float radius1, float radius2,
             Colour colour);

} // namespace plix
