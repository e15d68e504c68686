/*
 * Pins down the vector arithmetic, the float to integer conversion and the colour packing with
 * values worked out by hand. Vectors are compared within a small tolerance, while integers and
 * packed colours must match exactly. In the colour cases the order of steps matters: lift, then
 * truncate, then take the low byte.
 */
#include "engine/vec4.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace plix {
namespace {

// Compares x, y and z only; w takes no part.
void expectVec(Vec4 actual, Vec4 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vec4, CrossFollowsTheRightHandRule) {
    expectVec(cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
    expectVec(cross({0, 0, 1}, {1, 0, 0}), {0, 1, 0});
    expectVec(cross({0, 1, 0}, {0, 0, 1}), {1, 0, 0});
    // A bevel normal that is not of unit length gives a longer second direction.
    expectVec(cross({1, 0, -1}, {0, 1, 0}), {1, 0, 1});
}

TEST(Vec4, LengthAndNormalisationIgnoreW) {
    // 9 + 16 + 144 = 169, whose root is 13; the w of 99 adds nothing.
    EXPECT_FLOAT_EQ(length({3, 4, 12, 99}), 13.0f);
    expectVec(normalised({0, 0, -90, 7}), {0, 0, -1});
    expectVec(normalised({1, 0, 1}), {0.70710677f, 0, 0.70710677f});
}

TEST(Vec4, RotationsTurnCounterClockwiseAboutTheirAxis) {
    const float quarter = std::numbers::pi_v<float> / 2;
    expectVec(rotatePlanar({1, 0, 5}, quarter), {0, 1, 5});
    // About the z axis through (1, 1, 0): (2, 1, 3) goes to (1, 2, 3).
    expectVec(rotateAboutAxis({1, 1, 0}, {0, 0, 1}, {2, 1, 3}, quarter), {1, 2, 3});
    // About +x, +y turns toward +z.
    expectVec(rotateAboutAxis({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, quarter), {0, 0, 1});
    // A point on the axis stays.
    expectVec(rotateAboutAxis({0, 0, 0}, {0.6f, 0.8f, 0}, {3, 4, 0}, 1.234f), {3, 4, 0});
}

TEST(Vec4, OffsetPointUsesUnitDirections) {
    // Both directions are brought to unit length first, giving 1 + 2 = 3 along x and 3 - 3 = 0
    // along z.
    expectVec(offsetPoint({1, 2, 3}, {10, 0, 0}, {0, 0, -0.5f}, 2, 3), {3, 2, 0});
}

TEST(Vec4, LerpExtrapolatesOutsideTheUnitRange) {
    expectVec(lerp({0, 10, 100}, {100, 20, 0}, 0.25f), {25, 12.5f, 75});
    // t = -0.5 steps back by half the difference: 0 - 50, 10 - 5 and 100 + 50.
    expectVec(lerp({0, 10, 100}, {100, 20, 0}, -0.5f), {-50, 5, 150});
    expectVec(lerp({0, 10, 100}, {100, 20, 0}, 2.0f), {200, 30, -100});
}

TEST(Vec4, TruncationDropsTheFractionTowardZeroAndNeverOverflows) {
    struct Case {
        float value;
        int expected;
    };
    // In C++ a plain cast of NaN or of a value outside int's range is undefined, so these rows fix
    // the results: the nearer limit, or 0 for NaN.
    const Case cases[] = {{212.3f, 212},
                          {-0.9f, 0},
                          {-3.7f, -3},
                          {1e20f, INT_MAX},
                          {-1e20f, INT_MIN},
                          {std::nanf(""), 0},
                          {std::numeric_limits<float>::infinity(), INT_MAX}};
    for (const Case& c : cases) {
        EXPECT_EQ(truncateToInt(c.value), c.expected) << c.value;
    }
}

TEST(Vec4, DeviceColourTruncatesEachChannelAndKeepsItsLowByte) {
    EXPECT_EQ(deviceColour({95.9f, 146.2f, 170.99f}), packColour(95, 146, 170));
    EXPECT_EQ(deviceColour({-0.5f, 255.9f, 0}), packColour(0, 255, 0));
    // 256 has the low byte 0 and -1 the low byte 255, so channels wrap here and are not clamped.
    EXPECT_EQ(deviceColour({256.0f, -1.0f, 0}), packColour(0, 255, 0));
}

TEST(Vec4, OutlineLiftsEveryChannelBeforeTruncation) {
    EXPECT_EQ(outlineColour({95, 146, 170}), packColour(110, 161, 185));
    // -0.6 lifted is 14.4, so 14; truncating before the lift would give 15.
    EXPECT_EQ(outlineColour({-0.6f, 9.5f, 240.5f}), packColour(14, 24, 255));
}

} // namespace
} // namespace plix
