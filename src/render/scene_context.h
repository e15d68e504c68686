#pragma once

#include "engine/camera.h"
#include "engine/surfaces.h"
#include "platform/canvas.h"
#include "puzzle/puzzle.h"
#include "render/colour_scheme.h"
#include "render/ui_state.h"

namespace plix {

// Everything the cube scene reads, gathered so a scene is set up in one line.
struct SceneContext {
    Canvas& canvas;
    const TKamera& camera;
    const ColourScheme& scheme;
    const UiState& ui;
    const Puzzle& puzzle;
    const FaceCellMask& cellMask;
};

} // namespace plix
