#include "render/sign_strokes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace plix {
namespace {

// The sample points of an arc as the stroke routines take them: six chords, seven points.
template <class Visit> void forEachArcSample(const SignStroke& arc, Visit visit) {
    constexpr float Degree = std::numbers::pi_v<float> / 180.0f;
    const float step = (arc.endAngle - arc.startAngle) / 6.0f;
    for (int i = 0; i <= 6; ++i) {
        const float theta = (arc.startAngle + static_cast<float>(i) * step) * Degree;
        const float ex = std::cos(theta) * arc.radius1;
        const float ey = std::sin(theta) * arc.radius2;
        const float c = std::cos(arc.rotation * Degree);
        const float s = std::sin(arc.rotation * Degree);
        visit(arc.x + c * ex - s * ey, arc.y + s * ex + c * ey);
    }
}

// Every stroke stays within one sign unit of the top's centre along both axes, so a mistyped
// coordinate or radius shows up as a stroke leaving the button.
TEST(SignStrokes, EveryStrokeStaysWithinOneSignUnit) {
    constexpr float Reach = 1.0f + 1e-4f;
    for (int sign = 0; sign < SignCount; ++sign) {
        for (const SignStroke& stroke : signStrokes(sign)) {
            const auto expectInside = [&](float x, float y) {
                EXPECT_LE(std::fabs(x), Reach) << "sign " << sign;
                EXPECT_LE(std::fabs(y), Reach) << "sign " << sign;
            };
            if (stroke.kind == StrokeKind::Line) {
                expectInside(stroke.x, stroke.y);
                expectInside(stroke.x2, stroke.y2);
            } else {
                forEachArcSample(stroke, expectInside);
            }
        }
    }
}

TEST(SignStrokes, EachSignGetsExactlyItsOwnStrokes) {
    std::size_t total = 0;
    for (int sign = 0; sign < SignCount; ++sign) {
        const auto strokes = signStrokes(sign);
        EXPECT_FALSE(strokes.empty()) << "sign " << sign;
        for (const SignStroke& stroke : strokes) {
            EXPECT_EQ(stroke.sign, sign);
        }
        total += strokes.size();
    }
    EXPECT_EQ(total, sign_table::Strokes.size());
    EXPECT_TRUE(signStrokes(SignCount).empty());
    EXPECT_TRUE(signStrokes(255).empty());
    EXPECT_TRUE(signStrokes(-1).empty());
}

} // namespace
} // namespace plix
