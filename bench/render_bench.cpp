#include "engine/camera.h"
#include "engine/projector.h"
#include "engine/surfaces.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/window_size.h"
#include "puzzle/puzzle.h"
#include "render/button_heights.h"
#include "render/colour_scheme.h"
#include "render/cube.h"
#include "render/icon.h"
#include "render/scene_context.h"
#include "render/ui_state.h"

#include <benchmark/benchmark.h>

namespace plix {
namespace {

// The first picture of a game: "Beta" after the start-up orbit, half the buttons pushed in.
struct StartUpScene {
    Canvas canvas;
    Camera camera;
    ColourScheme scheme;
    UiState ui;
    Puzzle puzzle;
    ButtonHeights heights{};
    FaceCellMask cellMask = startFaceCellMask();

    StartUpScene() {
        camera.centre = {ClientWidth / 2, ClientHeight / 2};
        resetCamera(camera);
        orbitCamera(camera, 1.0f, 0.0f);
        orbitCamera(camera, 0.0f, -0.45f);
        blendScheme(scheme, Game::Beta, Game::Beta, 0.0f);
        newGame(puzzle, 0);
        settleHeights(heights, puzzle);
    }

    SceneContext context() { return {canvas, camera, scheme, ui, puzzle, heights, cellMask}; }
};

void drawCubeAtStartUp(benchmark::State& state, bool pickMode) {
    StartUpScene scene;
    scene.ui.pickMode = pickMode;
    const SceneContext context = scene.context();
    for (auto _ : state) {
        drawCube(context);
        benchmark::DoNotOptimize(scene.canvas.pixel(216, 216));
    }
}

void BM_DrawCube(benchmark::State& state) {
    drawCubeAtStartUp(state, false);
}
BENCHMARK(BM_DrawCube);

// The composed picture while the camera and the heights stay, as in a hover tick: every
// projection is replayed from the tape the first frame filled.
void BM_DrawCubeReplayingProjections(benchmark::State& state) {
    StartUpScene scene;
    ProjectionTape tape;
    SceneContext context = scene.context();
    context.tape = &tape;
    drawCube(context);
    for (auto _ : state) {
        drawCube(context);
        benchmark::DoNotOptimize(scene.canvas.pixel(216, 216));
    }
}
BENCHMARK(BM_DrawCubeReplayingProjections);

void BM_DrawCubePickMode(benchmark::State& state) {
    drawCubeAtStartUp(state, true);
}
BENCHMARK(BM_DrawCubePickMode);

// The window's icon, drawn at start-up.
void BM_RenderWindowIcon(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderIcon(64).rgba.data());
    }
}
BENCHMARK(BM_RenderWindowIcon);

} // namespace
} // namespace plix
