#pragma once

#include "engine/camera.h"
#include "engine/projector.h"
#include "engine/surfaces.h"
#include "platform/drawing/canvas.h"
#include "puzzle/puzzle.h"
#include "render/button_heights.h"
#include "render/colour_scheme.h"
#include "render/ui_state.h"

namespace plix {

// Everything the cube scene reads, gathered so a scene is set up in one line.
struct SceneContext {
    Canvas& canvas;
    const Camera& camera;
    const ColourScheme& scheme;
    const UiState& ui;
    const Puzzle& puzzle;
    const ButtonHeights& heights;
    const FaceCellMask& cellMask;
    // The projections of the last pass of this kind (a composed frame, or an identification
    // pass), reused while the camera and the button heights stay the same. None: every point is
    // projected.
    ProjectionTape* tape = nullptr;
};

} // namespace plix
