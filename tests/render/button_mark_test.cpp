#include "render/button.h"
#include "render/cube.h"
#include "scene_fixture.h"
#include "tools/edge_contrast.h"

#include <gtest/gtest.h>
#include <vector>

namespace plix {
namespace {

using test::SceneFixture;

std::vector<Colour> canvasPixels(const Canvas& canvas) {
    std::vector<Colour> pixels;
    for (int y = 0; y < Canvas::Height; ++y) {
        for (int x = 0; x < Canvas::Width; ++x) {
            pixels.push_back(canvas.pixel(x, y));
        }
    }
    return pixels;
}

// The pixel of a point of the button's face, given from the button's centre in face units.
Colour facePixel(const SceneFixture& scene, int button, float d1, float d2) {
    const FaceFrame frame = faceFrame(button / ButtonsPerFace);
    const FacePosition at = buttonPosition(button % ButtonsPerFace);
    const Point p = toWindow(
        scene.camera, *projectPoint(scene.camera, framePoint(frame, at.s1 + d1, at.s2 + d2)));
    return scene.canvas.pixel(p.x, p.y);
}

// The mark of a hinted or highlighted button, read across the middle of each side of its ring,
// stands out at least 3:1 against the lit top inside it (read clear of the sign) and the face
// outside it: in every game's colours, on the face straight ahead and on faces seen aslant.
TEST(ButtonMark, StandsOutAgainstTheTopAndTheFaceInEveryScheme) {
    struct Case {
        const char* view;
        bool startUpView;
        int button;
    };
    const Case cases[] = {
        {"reset, face 3", false, 12},
        {"start-up, face 1", true, 5},
        {"start-up, face 3", true, 14},
        {"start-up, face 5", true, 22},
    };
    constexpr float From = 1.25f; // clear of the sign, which keeps within 1.15 of the centre
    constexpr float To = ButtonHalfSide + ButtonMarkInnerWidth + ButtonMarkOuterWidth + 0.6f;
    constexpr int Steps = 100;
    constexpr float Sides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const Game game : Games) {
        for (const Case& c : cases) {
            for (const bool byHint : {true, false}) {
                SceneFixture scene;
                if (c.startUpView) {
                    scene.startUpOrbit();
                }
                blendScheme(scene.scheme, game, game, 0.0f);
                scene.puzzle.currentGame = game;
                (byHint ? scene.ui.hintButton : scene.ui.highlightButton) = c.button;
                drawCube(scene.context());
                SCOPED_TRACE(testing::Message() << "game " << index(game) << ", " << c.view
                                                << (byHint ? ", hint" : ", highlight"));
                for (const auto& side : Sides) {
                    std::vector<Colour> line;
                    for (int step = 0; step <= Steps; ++step) {
                        const float d = From + (To - From) * static_cast<float>(step) / Steps;
                        line.push_back(facePixel(scene, c.button, side[0] * d, side[1] * d));
                    }
                    const EdgeContrast edges =
                        edgeContrast(line, {deviceColour(scene.scheme.background()), White});
                    EXPECT_GE(edges.inside, 3.0);
                    EXPECT_GE(edges.outside, 3.0);
                }
            }
        }
    }
}

// The mark is drawn over the finished cube, so it must keep off what the player cannot see: a
// button on a face turned away gets none, and an identification pass never shows one.
TEST(ButtonMark, NeverShowsOnAFaceTurnedAwayNorInAnIdentificationPass) {
    const auto drawn = [](int hint, bool pickMode) {
        SceneFixture scene;
        scene.startUpOrbit();
        scene.ui.hintButton = hint;
        scene.ui.pickMode = pickMode;
        drawCube(scene.context());
        return canvasPixels(scene.canvas);
    };
    EXPECT_EQ(drawn(0, false), drawn(-1, false)); // face 0 is behind at the start-up view
    EXPECT_EQ(drawn(14, true), drawn(-1, true));
    EXPECT_NE(drawn(14, false), drawn(-1, false));
}

} // namespace
} // namespace plix
