#pragma once

#include "platform/drawing/canvas.h"
#include "screens/control_areas.h"

#include <span>

namespace plix {

// Where a finger that landed at `at` acts. A finger covers more than a pointer's pixel: one that
// lands beside a control narrower or lower than twice `reach` pixels, no farther than `reach`
// from it and nearer to it than to any other control, acts on that control's nearest pixel.
// Anywhere else (on a control, nearer to a large one, equally near two, out of reach) it acts
// where it landed.
Point fingerTarget(std::span<const ControlArea> controls, Point at, int reach);

} // namespace plix
