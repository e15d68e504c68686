/*
 * Does the vector arithmetic that is not inline: lengths, turns about a line or the z axis,
 * offsets along two directions, and packing float colours. The direct forms of rotatePlanar and
 * offsetPoint hand over to the precomputed ones, so both routes share one formula. Both colour
 * functions pass each channel through truncateToInt, so even a NaN channel reaches packColour as a
 * defined int.
 */
#include "engine/vec4.h"

#include <climits>
#include <cmath>

namespace plix {

float length(Vec4 v) {
    // Widened before multiplying: a component of 1e20 squares to 1e40, which overflows a float but
    // not a double.
    const double squared = static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                           static_cast<double>(v.z) * v.z;
    return static_cast<float>(std::sqrt(squared));
}

Vec4 normalised(Vec4 v) {
    const float len = length(v);
    return {v.x / len, v.y / len, v.z / len, 0.0f};
}

Vec4 rotateAboutAxis(Vec4 centre, Vec4 axis, Vec4 p, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float q = 1.0f - c;
    const Vec4 d = p - centre;
    const float kx = axis.x;
    const float ky = axis.y;
    const float kz = axis.z;
    // The rows of the rotation matrix, applied to p's offset from centre. For axis (0, 0, 1) and a
    // quarter turn, row1 is about (0, -1, 0) and row2 (1, 0, 0), so offset (1, 0, 0) becomes (0,
    // 1, 0).
    const Vec4 row1{q * kx * kx + c, q * kx * ky - s * kz, q * kx * kz + s * ky, 0.0f};
    const Vec4 row2{q * kx * ky + s * kz, q * ky * ky + c, q * ky * kz - s * kx, 0.0f};
    const Vec4 row3{q * kx * kz - s * ky, q * ky * kz + s * kx, q * kz * kz + c, 0.0f};
    return {centre.x + dot(row1, d), centre.y + dot(row2, d), centre.z + dot(row3, d), 0.0f};
}

Vec4 rotatePlanar(Vec4 v, float angle) {
    return rotatePlanar(v, planarTurn(angle));
}

PlanarTurn planarTurn(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

Vec4 rotatePlanar(Vec4 v, PlanarTurn turn) {
    const float c = turn.cosine;
    const float s = turn.sine;
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z, 0.0f};
}

Vec4 offsetPoint(Vec4 base, Vec4 d1, Vec4 d2, float s1, float s2) {
    return offsetAlong(base, d1, length(d1), d2, length(d2), s1, s2);
}

int truncateToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // INT_MAX is not exactly a float; 2^31 is, and anything at or beyond it saturates.
    constexpr float Limit = 2147483648.0f;
    if (value >= Limit) {
        return INT_MAX;
    }
    if (value <= -Limit) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

namespace {

Colour packChannels(float red, float green, float blue) {
    return packColour(truncateToInt(red), truncateToInt(green), truncateToInt(blue));
}

} // namespace

Colour deviceColour(Vec4 rgb) {
    return packChannels(rgb.x, rgb.y, rgb.z);
}

Colour outlineColour(Vec4 rgb) {
    constexpr auto lift = static_cast<float>(OutlineLift);
    return packChannels(rgb.x + lift, rgb.y + lift, rgb.z + lift);
}

} // namespace plix
