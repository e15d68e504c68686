#pragma once

namespace plix {

// The window's client area in pixels at scale 1: the size of the picture the hosts present.
constexpr int ClientWidth = 433;
constexpr int ClientHeight = 433;

} // namespace plix
