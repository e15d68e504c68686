/*
 * Draws a single button without the cube around it and checks the pixels that land on the canvas:
 * shading by fog and depth, the hover look, the identification colour and the signs. Each test
 * sets puzzle, height or UI state first, then calls draw, then samples the top's centre or gathers
 * the distinct colours painted.
 */
#include "engine/surfaces.h"
#include "render/button.h"
#include "scene_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace plix {
namespace {

using test::SceneFixture;

// Button 12 sits at (p, -p) on the near face (-z) of the reset view, looking straight at it.
constexpr int Button = 12;
// 12 / 4 = 3, and the remainder 0 picks the button's place on that face.
constexpr int Face = Button / ButtonsPerFace;

struct ButtonScene : SceneFixture {
    void draw() {
        const FacePosition at = buttonPosition(Button % ButtonsPerFace);
        drawButton(context(), camera, faceFrame(Face), at.s1, at.s2, Button);
    }

    // The fog of the button's centre on the face surface, from its distance to the eye.
    static float centreFog() {
        // p * p is about 7.76, so depth is about 82.594 and the fog 3.594 / 22, about 0.163: a
        // flush top keeps about 0.837 of its colour.
        const double p = 39.0 / 14.0;
        const double depth = std::sqrt(2 * p * p + 82.5 * 82.5);
        return static_cast<float>((depth - 79.0) / 22.0);
    }

    // Black counts as unpainted, so this relies on a black background and leaves out anything
    // drawn in pure black.
    std::set<Colour> paintedColours() const {
        std::set<Colour> colours;
        for (int y = 0; y < Canvas::Height; ++y) {
            for (int x = 0; x < Canvas::Width; ++x) {
                if (canvas.pixel(x, y) != Black) {
                    colours.insert(canvas.pixel(x, y));
                }
            }
        }
        return colours;
    }
};

// Allows one step per channel, because the expected shade is fractional and the pixel's channels
// are whole numbers; w is ignored.
bool containsNear(const std::set<Colour>& colours, Vec4 expected) {
    for (const Colour colour : colours) {
        if (std::fabs(static_cast<float>(redOf(colour)) - expected.x) <= 1.0f &&
            std::fabs(static_cast<float>(greenOf(colour)) - expected.y) <= 1.0f &&
            std::fabs(static_cast<float>(blueOf(colour)) - expected.z) <= 1.0f) {
            return true;
        }
    }
    return false;
}

void expectColourNear(Colour actual, Vec4 expected) {
    EXPECT_NEAR(redOf(actual), expected.x, 1.0f);
    EXPECT_NEAR(greenOf(actual), expected.y, 1.0f);
    EXPECT_NEAR(blueOf(actual), expected.z, 1.0f);
}

TEST(DrawButton, TopIsShadedByDistanceAndByAFifthPerUnitPushedIn) {
    for (const float height : {0.0f, 0.5f, 1.0f}) {
        ButtonScene scene;
        scene.puzzle.currentGame = Game::Alfa; // no sign over the centre
        scene.heights[Button] = height;
        scene.draw();
        // Fog and depth multiply. The fog stays that of the face surface at every height, so only
        // the second factor changes: 1.0, 0.9, then 0.8. Green falls from about 201 flush to about
        // 161 fully in.
        const float keep = (1.0f - ButtonScene::centreFog()) * (1.0f - 0.2f * height);
        const Point centre = scene.buttonTopPixel(Button);
        SCOPED_TRACE(height);
        // These are Beta's button colours: the fixture's scheme stays in place when only
        // currentGame changes.
        expectColourNear(scene.canvas.pixel(centre.x, centre.y),
                         Vec4{176.0f * keep, 240.0f * keep, 202.0f * keep, 0.0f});
    }
}

TEST(DrawButton, HoverFillsWithTheHoverColourOutlinedFifteenBrighter) {
    ButtonScene scene;
    scene.puzzle.currentGame = Game::Alfa; // no sign over the centre
    scene.ui.hotItem = buttonItem(Button);
    scene.draw();
    const float keep = 1.0f - ButtonScene::centreFog();
    const Vec4 hover{220.0f * keep, 240.0f * keep, 220.0f * keep, 0.0f};
    const Point centre = scene.buttonTopPixel(Button);
    expectColourNear(scene.canvas.pixel(centre.x, centre.y), hover);

    // With nothing else drawn, the first painted pixel on the centre's row belongs to the outline.
    // Its 15 is added after the fog, so red goes from about 184 to 199.
    int left = 0;
    while (scene.canvas.pixel(left, centre.y) == Black) {
        ++left;
    }
    expectColourNear(scene.canvas.pixel(left, centre.y), hover + Vec4{15.0f, 15.0f, 15.0f, 0.0f});
}

TEST(DrawButton, PickModeDrawsTheBareTopInItsIdentificationColour) {
    ButtonScene scene;
    scene.ui.pickMode = true;
    scene.ui.hotItem = buttonItem(Button);
    // With a hover and a sign both set, the single-colour check below also shows that this mode
    // ignores them.
    scene.puzzle.signOfButton[Button] = 10;
    scene.draw();
    EXPECT_EQ(scene.paintedColours(), std::set<Colour>{1000 + Button});
    const Point centre = scene.buttonTopPixel(Button);
    EXPECT_EQ(scene.canvas.pixel(centre.x, centre.y), 1000u + Button);
}

TEST(DrawButton, AlfaShowsNoSign) {
    ButtonScene scene;
    scene.puzzle.currentGame = Game::Alfa;
    blendScheme(scene.scheme, Game::Alfa, Game::Alfa, 0.0f);
    scene.puzzle.signOfButton[Button] = 10;
    scene.draw();
    // Only the fill and its outline.
    EXPECT_EQ(scene.paintedColours().size(), 2u);
}

// From "Beta" on every sign shows both inks, darkened with the top when it is pushed in.
TEST(DrawButton, EverySignShowsBothInksShadedLikeTheTop) {
    for (const float height : {0.0f, 1.0f}) {
        for (int sign = 0; sign < 12; ++sign) {
            ButtonScene scene;
            scene.heights[Button] = height;
            scene.puzzle.signOfButton[Button] = static_cast<std::uint8_t>(sign);
            scene.draw();
            const float fog = ButtonScene::centreFog();
            const Vec4 bg = scene.scheme.background();
            const std::set<Colour> colours = scene.paintedColours();
            SCOPED_TRACE(testing::Message() << "sign " << sign << " height " << height);
            EXPECT_TRUE(
                containsNear(colours, buttonShade(scene.scheme.inkLight(), bg, fog, height)));
            EXPECT_TRUE(
                containsNear(colours, buttonShade(scene.scheme.inkDark(), bg, fog, height)));
        }
    }
}

TEST(DrawButton, NumberBeyondTheSignsDrawsNoSign) {
    ButtonScene scene;
    // The signs are 0 to 11, so 12 is the first number past them; the two colours left are the
    // fill and its outline.
    scene.puzzle.signOfButton[Button] = 12;
    scene.draw();
    EXPECT_EQ(scene.paintedColours().size(), 2u);
}

} // namespace
} // namespace plix
