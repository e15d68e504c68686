#pragma once

#include <cstdint>

namespace plix {

// A device colour packed as red + 256 * green + 65536 * blue, the value a pixel reads back as.
using Colour = std::uint32_t;

constexpr Colour packColour(int red, int green, int blue) {
    return static_cast<Colour>(red & 0xFF) | static_cast<Colour>(green & 0xFF) << 8 |
           static_cast<Colour>(blue & 0xFF) << 16;
}

constexpr int redOf(Colour colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr int greenOf(Colour colour) {
    return static_cast<int>(colour >> 8 & 0xFF);
}
constexpr int blueOf(Colour colour) {
    return static_cast<int>(colour >> 16 & 0xFF);
}

constexpr Colour White = packColour(255, 255, 255);
constexpr Colour Black = packColour(0, 0, 0);

} // namespace plix
