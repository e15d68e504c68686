#pragma once

#include "platform/drawing/colour.h"

namespace plix {

// Four single-precision floats: a point, a direction, a colour (x, y, z = red, green, blue on the
// scale 0 ... 255) or a plane (x, y, z the unit normal, w the offset d of n.X + d = 0).
struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

constexpr Vec4 operator+(Vec4 a, Vec4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vec4 operator-(Vec4 a, Vec4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vec4 operator-(Vec4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vec4 operator*(Vec4 a, float f) {
    return {a.x * f, a.y * f, a.z * f, a.w * f};
}
constexpr Vec4 operator*(float f, Vec4 a) {
    return a * f;
}

// Dot product of the x, y, z parts only.
constexpr float dot(Vec4 a, Vec4 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Length of the x, y, z part: the square root is taken in double precision and stored as a float.
float length(Vec4 v);
// v divided by its length; v must not be of zero length.
Vec4 normalised(Vec4 v);

constexpr Vec4 cross(Vec4 a, Vec4 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}

// Point p turned by angle radians about the line through centre with unit direction axis
// (right-hand rule: counter-clockwise seen from the tip of axis). axis is not normalised here.
Vec4 rotateAboutAxis(Vec4 centre, Vec4 axis, Vec4 p, float angle);
// v turned by angle radians about the z axis; z is kept.
Vec4 rotatePlanar(Vec4 v, float angle);
// The cosine and sine of a planar turn, for turning many points by the same angle.
struct PlanarTurn {
    float cosine = 1.0f;
    float sine = 0.0f;
};
PlanarTurn planarTurn(float angle);
// rotatePlanar(v, angle) with the turn of angle worked out already: the same point to the bit.
Vec4 rotatePlanar(Vec4 v, PlanarTurn turn);
// base + s1 along the unit direction of d1 + s2 along the unit direction of d2 (both non-zero).
Vec4 offsetPoint(Vec4 base, Vec4 d1, Vec4 d2, float s1, float s2);
// offsetPoint with the lengths of d1 and d2 already worked out, for many points along the same
// directions: the same arithmetic, so the same point to the bit.
constexpr Vec4 offsetAlong(Vec4 base, Vec4 d1, float length1, Vec4 d2, float length2, float s1,
                           float s2) {
    return {base.x + s1 * d1.x / length1 + s2 * d2.x / length2,
            base.y + s1 * d1.y / length1 + s2 * d2.y / length2,
            base.z + s1 * d1.z / length1 + s2 * d2.z / length2, 0.0f};
}
// (1 - t) a + t b per x, y, z; t is not clamped, so values outside 0 ... 1 extrapolate.
constexpr Vec4 lerp(Vec4 a, Vec4 b, float t) {
    return {(1.0f - t) * a.x + t * b.x, (1.0f - t) * a.y + t * b.y, (1.0f - t) * a.z + t * b.z,
            0.0f};
}

// Float to int dropping the fraction (toward zero). Saturates at the int range and maps NaN to 0 so
// that a degenerate value can never be undefined behaviour.
int truncateToInt(float value);

// Added to every channel of a fill colour to get its outline colour.
constexpr int OutlineLift = 15;

// Packs a colour of float channels: each truncated toward zero, low 8 bits kept.
Colour deviceColour(Vec4 rgb);
// The outline of a fill: each channel lifted by OutlineLift before truncation.
Colour outlineColour(Vec4 rgb);

} // namespace plix
