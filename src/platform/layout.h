#pragma once

namespace plix {

// The window's client area and the layout units every screen is built from.
constexpr int ClientWidth = 433;
constexpr int ClientHeight = 433;
constexpr int GridUnit = 18;    // the window is 24 grid units wide and high
constexpr int FrameMargin = 45; // around the cube's background cross

} // namespace plix
