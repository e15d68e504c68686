#include "render/colour_scheme.h"

#include <gtest/gtest.h>

namespace plix {
namespace {

void expectColour(Vec4 actual, float red, float green, float blue) {
    EXPECT_NEAR(actual.x, red, 1e-3f);
    EXPECT_NEAR(actual.y, green, 1e-3f);
    EXPECT_NEAR(actual.z, blue, 1e-3f);
}

TEST(ColourScheme, HalfwayBetweenAlfaAndGamma) {
    ColourScheme scheme;
    blendScheme(scheme, 0, 2, 0.5f);
    expectColour(scheme.faceColour(), 132.5f, 142.0f, 132.5f);
    expectColour(scheme.background(), 0.0f, 0.0f, 0.0f);
}

TEST(ColourScheme, IntermediateFrameOfASwitchIsNoTableValue) {
    ColourScheme scheme;
    blendScheme(scheme, 0, 3, 0.4f);
    expectColour(scheme.buttonColour(), 201.6f, 206.4f, 214.4f);
}

TEST(ColourScheme, PlainSchemeAfterATransitionHasNoResidue) {
    ColourScheme scheme;
    for (const float t : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}) {
        blendScheme(scheme, 0, 1, t);
    }
    blendScheme(scheme, 1, 1, 0.0f);
    for (int record = 0; record < SchemeRecordCount; ++record) {
        const Vec4 expected = SchemeTable[record][1];
        EXPECT_EQ(scheme.records[record].x, expected.x) << "record " << record;
        EXPECT_EQ(scheme.records[record].y, expected.y) << "record " << record;
        EXPECT_EQ(scheme.records[record].z, expected.z) << "record " << record;
    }
    expectColour(scheme.buttonColour(), 176.0f, 240.0f, 202.0f);
    expectColour(scheme.inkLight(), 183.0f, 108.0f, 153.0f);
}

TEST(ColourScheme, UnknownGameKeepsTheColours) {
    ColourScheme scheme;
    blendScheme(scheme, 2, 2, 0.0f);
    const ColourScheme before = scheme;
    testing::internal::CaptureStderr();
    blendScheme(scheme, 2, 4, 0.5f);
    blendScheme(scheme, -1, 2, 0.5f);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    for (int record = 0; record < SchemeRecordCount; ++record) {
        EXPECT_EQ(scheme.records[record].x, before.records[record].x);
        EXPECT_EQ(scheme.records[record].z, before.records[record].z);
    }
}

} // namespace
} // namespace plix
