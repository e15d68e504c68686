#pragma once

#include "engine/camera.h"

namespace plix {

// The game's first view of the cube, scaled so that the whole cube reaches to within `margin`
// pixels of the client area's edges: the pictures made of the cube (the icon, the help pictures)
// draw it that large so it keeps its detail when they are reduced.
Camera portraitCamera(int margin);

} // namespace plix
