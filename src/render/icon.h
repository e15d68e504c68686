#pragma once

#include <cstdint>
#include <vector>

namespace plix {

// A square picture: 8-bit red, green, blue and alpha per pixel, rows from the top.
struct IconImage {
    int size = 0;
    std::vector<std::uint8_t> rgba;
};

// The game's icon, size x size pixels: the cube at the start-up view in Beta's colours, a dealt
// game's buttons pushed in, on a transparent background. A size below 1 gives an empty picture.
IconImage renderIcon(int size);

} // namespace plix
