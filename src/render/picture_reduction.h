#pragma once

#include "platform/drawing/canvas.h"
#include "platform/drawing/window_size.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace plix {

// The pictures made of the cube (the icon, the help pictures) are drawn at window size and then
// reduced: the square around what was drawn is averaged down to the picture's size.

// A square of the canvas in pixels, fractional.
struct SourceSquare {
    double left = 0.0;
    double top = 0.0;
    double side = 0.0;
};

// The square around the pixels of the client area for which `drawn(x, y)` holds, with `padding`
// (a share of the side) left empty on each side; the whole client area when nothing was drawn.
template <typename Drawn> SourceSquare squareAround(Drawn&& drawn, double padding) {
    int left = ClientWidth, top = ClientHeight, right = 0, bottom = 0;
    for (int y = 0; y < ClientHeight; ++y) {
        for (int x = 0; x < ClientWidth; ++x) {
            if (drawn(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    if (right <= left) {
        return {0.0, 0.0, ClientWidth};
    }
    const double side = std::max(right - left, bottom - top) / (1.0 - 2.0 * padding);
    return {(left + right - side) / 2.0, (top + bottom - side) / 2.0, side};
}

// One pixel of a reduced picture: the mean of the source pixels counted in it, and the share of its
// area they cover (0 when none was counted, and then the mean is meaningless).
struct AveragedPixel {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double coverage = 0.0;
};

// How much of the pixel [pixel, pixel + 1) lies in [from, to).
inline double overlap(int pixel, double from, double to) {
    return std::max(0.0, std::min<double>(pixel + 1, to) - std::max<double>(pixel, from));
}

// Reduces the square to side x side pixels with a box filter: each picture pixel averages the
// source pixels under it, weighted by how much of each it covers. `sample(x, y)` gives a source
// pixel's colour, or nothing when that pixel is not to be counted; `emit(px, py, pixel)` takes each
// picture pixel, rows from the top.
template <typename Sample, typename Emit>
void boxFilter(SourceSquare square, int side, Sample&& sample, Emit&& emit) {
    const double step = square.side / side;
    for (int py = 0; py < side; ++py) {
        const double y0 = square.top + py * step;
        for (int px = 0; px < side; ++px) {
            const double x0 = square.left + px * step;
            double red = 0.0, green = 0.0, blue = 0.0, total = 0.0;
            for (int y = static_cast<int>(std::floor(y0)); y < y0 + step; ++y) {
                const double wy = overlap(y, y0, y0 + step);
                for (int x = static_cast<int>(std::floor(x0)); x < x0 + step; ++x) {
                    const std::optional<Colour> colour = sample(x, y);
                    if (!colour) {
                        continue;
                    }
                    const double weight = wy * overlap(x, x0, x0 + step);
                    red += weight * redOf(*colour);
                    green += weight * greenOf(*colour);
                    blue += weight * blueOf(*colour);
                    total += weight;
                }
            }
            AveragedPixel pixel;
            if (total > 0.0) {
                pixel = {red / total, green / total, blue / total, total / (step * step)};
            }
            emit(px, py, pixel);
        }
    }
}

} // namespace plix
