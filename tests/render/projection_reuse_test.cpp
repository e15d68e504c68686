#include "engine/projector.h"
#include "render/cube.h"
#include "scene_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace plix {
namespace {

using test::SceneFixture;

constexpr Colour Unpainted = packColour(1, 2, 3);

bool sameCanvas(const Canvas& a, const Canvas& b) {
    for (int y = 0; y < Canvas::Height; ++y) {
        if (!std::equal(a.row(y), a.row(y) + Canvas::Width, b.row(y))) {
            return false;
        }
    }
    return true;
}

// A run of scenes as the game goes through them: now the camera turns, now some buttons move or
// another one lights up, now nothing changes at all.
class SceneWalk {
public:
    explicit SceneWalk(unsigned seed) : random_(seed) {}

    void next(SceneFixture& scene) {
        switch (pick(4)) {
        case 0:
            orbitCamera(scene.camera, angle(), angle());
            break;
        case 1:
            for (int moved = pick(3); moved >= 0; --moved) {
                scene.heights[pick(ButtonCount)] = Heights[pick(std::size(Heights))];
            }
            break;
        case 2:
            scene.ui.hotItem = pick(2) == 0 ? HotItem::Nothing : buttonItem(pick(ButtonCount));
            break;
        default:
            break;
        }
    }

    void deal(SceneFixture& scene) {
        scene.puzzle.currentGame = Games[static_cast<std::size_t>(pick(Games.size()))];
        newGame(scene.puzzle, random_());
        blendScheme(scene.scheme, scene.puzzle.currentGame, scene.puzzle.currentGame, 0.0f);
        orbitCamera(scene.camera, angle(), angle());
    }

private:
    static constexpr float Heights[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};

    int pick(std::size_t count) {
        return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random_);
    }
    float angle() { return std::uniform_real_distribution<float>(-3.2f, 3.2f)(random_); }

    std::mt19937 random_;
};

// Drawn through tapes that the earlier scenes filled, every scene comes out pixel for pixel as it
// does when every point is projected anew: in the composed picture and in identification passes.
TEST(ProjectionReuse, DrawsEverySceneAsProjectingAnew) {
    SceneWalk walk(20250611);
    SceneFixture plain;
    SceneFixture taped;
    ProjectionTape frameTape;
    ProjectionTape pickTape;
    walk.deal(plain);
    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE(step);
        walk.next(plain);
        taped.camera = plain.camera;
        taped.scheme = plain.scheme;
        taped.ui = plain.ui;
        taped.puzzle = plain.puzzle;
        taped.heights = plain.heights;
        for (const bool pickMode : {true, false}) {
            plain.ui.pickMode = pickMode;
            taped.ui.pickMode = pickMode;
            SceneContext context = taped.context();
            context.tape = pickMode ? &pickTape : &frameTape;
            // A polygon left out must not hide behind the same one drawn in the last scene.
            plain.canvas.fill(Unpainted);
            taped.canvas.fill(Unpainted);
            drawCube(plain.context());
            drawCube(context);
            ASSERT_TRUE(sameCanvas(plain.canvas, taped.canvas)) << "pick mode " << pickMode;
        }
    }
}

// A pass that asks for what the last one asked projects nothing; a moved button is projected
// anew, with what is drawn after it, but the points drawn before it are still replayed.
TEST(ProjectionReuse, ProjectsOnlyWhatChanged) {
    SceneFixture scene;
    scene.startUpOrbit();
    ProjectionTape tape;
    SceneContext context = scene.context();
    context.tape = &tape;

    drawCube(context);
    const std::size_t wholePass = tape.projectionsComputed();
    drawCube(context);
    EXPECT_EQ(tape.projectionsComputed(), wholePass);

    scene.heights[5] = 0.6f; // on the +x face, drawn last at the start-up view
    drawCube(context);
    const std::size_t afterMove = tape.projectionsComputed() - wholePass;
    EXPECT_GT(afterMove, 0u);
    EXPECT_LT(afterMove, wholePass / 2);

    scene.ui.hotItem = buttonItem(5); // a colour, not a point
    drawCube(context);
    EXPECT_EQ(tape.projectionsComputed(), wholePass + afterMove);

    orbitCamera(scene.camera, 0.01f, 0.0f);
    ProjectionTape fresh;
    context.tape = &fresh;
    drawCube(context);
    context.tape = &tape;
    drawCube(context);
    EXPECT_EQ(tape.projectionsComputed(), wholePass + afterMove + fresh.projectionsComputed());
}

} // namespace
} // namespace plix
