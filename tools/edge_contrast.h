#pragma once

#include "render/contrast.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace plix {

// The contrast of a mark at its two edges, read along a line of pixels that crosses it from the
// inside out. The mark is the first run of pixels in its colours; each of its ends is compared with
// the pixel beside it. A line that never meets the mark, or meets it at an end, gives 1: the mark
// cannot be told from what lies there.
struct EdgeContrast {
    double inside = 1.0;
    double outside = 1.0;
};

inline EdgeContrast edgeContrast(std::span<const Colour> line,
                                 std::initializer_list<Colour> markColours) {
    const auto inMark = [&markColours](Colour colour) {
        return std::find(markColours.begin(), markColours.end(), colour) != markColours.end();
    };
    const auto first = std::find_if(line.begin(), line.end(), inMark);
    const auto end = std::find_if_not(first, line.end(), inMark);
    if (first == line.begin() || end == line.end()) {
        return {};
    }
    return {contrastRatio(*first, *(first - 1)), contrastRatio(*(end - 1), *end)};
}

} // namespace plix
