#pragma once

#include "platform/drawing/colour.h"

#include <algorithm>
#include <cmath>

namespace plix {

// How bright a device colour looks: the relative luminance of its sRGB channels, 0 for black to 1
// for white, as the web's accessibility guidelines define it.
inline double relativeLuminance(Colour colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(redOf(colour)) + 0.7152 * linear(greenOf(colour)) +
           0.0722 * linear(blueOf(colour));
}

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white); a mark that must
// be seen needs 3 against what lies beside it.
inline double contrastRatio(Colour a, Colour b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace plix
