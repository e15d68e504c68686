/*
 * Checks the colours blendScheme writes into a ColourScheme from a start game, an end game and a
 * fraction between them. Results are compared as floats, before any rounding to device colours.
 */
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
    blendScheme(scheme, Game::Alfa, Game::Gamma, 0.5f);
    expectColour(scheme.faceColour(), 132.5f, 142.0f, 132.5f);
    expectColour(scheme.background(), 0.0f, 0.0f, 0.0f);
}

TEST(ColourScheme, IntermediateFrameOfASwitchIsNoTableValue) {
    ColourScheme scheme;
    blendScheme(scheme, Game::Alfa, Game::Omega, 0.4f);
    expectColour(scheme.buttonColour(), 201.6f, 206.4f, 214.4f);
}

TEST(ColourScheme, PlainSchemeAfterATransitionHasNoResidue) {
    ColourScheme scheme;
    for (const float t : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}) {
        blendScheme(scheme, Game::Alfa, Game::Beta, t);
    }
    // The scheme still holds the blend at 0.8, so any record this call failed to rewrite would
    // show up below. The comparison is exact because a plain scheme must equal the table's Beta
    // column, index 1.
    blendScheme(scheme, Game::Beta, Game::Beta, 0.0f);
    for (int record = 0; record < SchemeRecordCount; ++record) {
        const Vec4 expected = SchemeTable[record][1];
        EXPECT_EQ(scheme.records[record].x, expected.x) << "record " << record;
        EXPECT_EQ(scheme.records[record].y, expected.y) << "record " << record;
        EXPECT_EQ(scheme.records[record].z, expected.z) << "record " << record;
    }
    // Fixed numbers as well, since the loop above would follow any change to the table.
    expectColour(scheme.buttonColour(), 176.0f, 240.0f, 202.0f);
    expectColour(scheme.inkLight(), 183.0f, 108.0f, 153.0f);
}

} // namespace
} // namespace plix
