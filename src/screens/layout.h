#pragma once

#include "platform/drawing/window_size.h"

namespace plix {

// The layout units every screen is built from, in the window's client area (window_size.h).
constexpr int GridUnit = 18;    // the window is 24 grid units wide and high
constexpr int FrameMargin = 45; // around the cube's background cross

} // namespace plix
