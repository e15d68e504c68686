#pragma once

#include "engine/camera.h"
#include "engine/projection.h"
#include "engine/surfaces.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/window_size.h"
#include "puzzle/puzzle.h"
#include "render/button_heights.h"
#include "render/colour_scheme.h"
#include "render/cube.h"
#include "render/scene_context.h"
#include "render/ui_state.h"

namespace plix::test {

// A cube scene at the reset view in "Beta" colours on a cleared canvas.
struct SceneFixture {
    Canvas canvas;
    Camera camera;
    ColourScheme scheme;
    UiState ui;
    Puzzle puzzle;
    ButtonHeights heights{};
    FaceCellMask cellMask = startFaceCellMask();

    SceneFixture() {
        camera.centre = {ClientWidth / 2, ClientHeight / 2};
        resetCamera(camera);
        blendScheme(scheme, Game::Beta, Game::Beta, 0.0f);
        canvas.fill(deviceColour(scheme.background()));
    }

    SceneContext context() { return {canvas, camera, scheme, ui, puzzle, heights, cellMask}; }

    void startUpOrbit() {
        orbitCamera(camera, 1.0f, 0.0f);
        orbitCamera(camera, 0.0f, -0.45f);
    }

    // Where the centre of a button's top lands on the canvas, the top sunk by its height.
    Point buttonTopPixel(int button) const {
        const FaceFrame frame = faceFrame(button / ButtonsPerFace);
        const FacePosition at = buttonPosition(button % ButtonsPerFace);
        const float height = heights[static_cast<std::size_t>(button)];
        const Vec4 top = framePoint(frame, at.s1, at.s2) - height * frame.normal;
        return toWindow(camera, *projectPoint(camera, top));
    }
};

} // namespace plix::test
