// The engine's share of a frame at the start-up view: projections, a face grid and a sign's
// strokes.
#include "engine/strokes.h"
#include "engine/surfaces.h"
#include "platform/drawing/window_size.h"

#include <benchmark/benchmark.h>

namespace plix {
namespace {

// Builds the view by two orbits in turn, the same calls and values as StartUpScene in the render
// benchmarks; keep the two alike so that their timings describe one view.
Camera startUpCamera() {
    Camera camera;
    camera.centre = {ClientWidth / 2, ClientHeight / 2};
    resetCamera(camera);
    orbitCamera(camera, 1.0f, 0.0f);
    orbitCamera(camera, 0.0f, -0.45f);
    return camera;
}

constexpr FaceFrame RightFace{{1, 0, 0}, {7.5f, 0, 0}, {0, 1, 0}};

// A face grid's 64 corner projections.
void ProjectGridPoints(benchmark::State& state) {
    const Camera camera = startUpCamera();
    for (auto _ : state) {
        for (int row = 0; row <= 7; ++row) {
            for (int column = 0; column <= 7; ++column) {
                // Seven steps cover 13 units: column 0 gives -6.5 and column 7 gives 6.5. The
                // float factor keeps the division from being an integer one.
                const Vec4 p = framePoint(RightFace, -6.5f + column * 13.0f / 7.0f,
                                          -6.5f + row * 13.0f / 7.0f);
                benchmark::DoNotOptimize(projectPoint(camera, p));
            }
        }
    }
}
BENCHMARK(ProjectGridPoints);

void DrawFaceGridWithHoles(benchmark::State& state) {
    Canvas canvas;
    const Camera camera = startUpCamera();
    const FaceCellMask mask = startFaceCellMask();
    // Camera, mask and context are made before the loop, so their set-up is not timed.
    SurfaceContext ctx{canvas, camera, RightFace, {0, 0, 0}, false, mask};
    for (auto _ : state) {
        // Three corners give the square from -6.5 to 6.5, the same span as in ProjectGridPoints.
        drawFaceGrid(ctx, {95, 146, 170}, {-6.5f, -6.5f}, {-6.5f, 6.5f}, {6.5f, -6.5f});
        benchmark::DoNotOptimize(canvas.pixel(300, 200));
    }
}
BENCHMARK(DrawFaceGridWithHoles);

// Four hexagon circles and four lines, about the size of the busiest sign.
void DrawSignStrokes(benchmark::State& state) {
    Canvas canvas;
    const Camera camera = startUpCamera();
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) {
            // The signs run (1, 1), (-1, 1), (1, -1), (-1, -1), one quadrant for each i.
            const float sx = i % 2 == 0 ? 1.0f : -1.0f;
            const float sy = i < 2 ? 1.0f : -1.0f;
            // Passes 0 and 3 draw one diagonal in opposite directions, 1 and 2 the other.
            faceLine(canvas, camera, RightFace, -sx, sy, sx, -sy, White);
            faceArc(canvas, camera, RightFace, 0.7f * sx, 0.7f * sy, 0, 0, 360, 0.3f, 0.3f, White);
        }
        benchmark::DoNotOptimize(canvas.penPosition());
    }
}
BENCHMARK(DrawSignStrokes);

} // namespace
} // namespace plix
